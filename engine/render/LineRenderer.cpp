/*
 * Keeps a polyline's points and works out the box that encloses them, with width included. The
 * point setters only change the stored list. Bounds are built in two steps: boundsSource names the
 * space the points are in, and localBoundsFor measures them.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  // A negative count is treated as 0, which empties the line.
  positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogWarning("LineRenderer " + gameObject()->name + ": no point " + std::to_string(index) + " of " +
                      std::to_string(positionCount()));
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Debug::LogWarning("LineRenderer " + gameObject()->name + ": no point " + std::to_string(index) + " of " +
                      std::to_string(positionCount()));
    return {};
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }

Renderer::BoundsSource LineRenderer::boundsSource() const {
  // Points and widths are plain fields: lines are few, recompute every time.
  static uint64_t serial = 0;
  // World-space points need no transform, hence the null. The serial grows on each call, so no two
  // results are equal.
  return {useWorldSpace ? nullptr : transform(), this, ++serial};
}

Bounds LineRenderer::localBoundsFor(const BoundsSource&) const {
  if (positions_.empty()) return Bounds();
  Vector3 mn = positions_[0], mx = positions_[0];
  for (const Vector3& p : positions_) {
    mn = Vector3::Min(mn, p);
    mx = Vector3::Max(mx, p);
  }
  // Takes the wider end for the whole line: widths 1 and 3 with multiplier 2 give 6.
  float w = std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier);
  Bounds b;
  b.SetMinMax(mn, mx);
  b.Expand(w);
  return b;
}

}  // namespace engine
