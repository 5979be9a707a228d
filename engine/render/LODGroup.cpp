/*
 * Chooses which detail level a group shows from the share of the camera's view height it covers. A
 * forced level takes precedence over that measure. Enabling and disabling register the group with
 * the visibility pass, and the fitted reference point and size feed the height calculation.
 */
#include "engine/render/LODGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Visibility.h"

namespace engine {

LODGroup::~LODGroup() {
  if (listed_) Visibility::Get().Remove(this);
}

void LODGroup::OnEnable() { Visibility::Get().Add(this); }
void LODGroup::OnDisable() { Visibility::Get().Remove(this); }

void LODGroup::SetLODs(std::vector<LOD> lods) {
  for (size_t i = 1; i < lods.size(); ++i) {
    if (lods[i].screenRelativeTransitionHeight > lods[i - 1].screenRelativeTransitionHeight) {
      Debug::LogWarning("LODGroup " + gameObject()->name + ": level " + std::to_string(i) +
                        " has a larger screen height than the level before it");
    }
  }
  lods_ = std::move(lods);
  // A forced level that the new list lacks would index past its end, so choice by height resumes.
  if (forced_ >= lodCount()) forced_ = -1;
}

void LODGroup::ForceLOD(int index) {
  if (index >= lodCount()) {
    Debug::LogWarning("LODGroup " + gameObject()->name + ": no level " + std::to_string(index) + " to force");
    return;
  }
  forced_ = index < 0 ? -1 : index;
}

void LODGroup::RecalculateBounds() {
  bool any = false;
  Bounds all;
  for (const LOD& l : lods_) {
    for (const Handle<Renderer>& h : l.renderers) {
      Renderer* r = h.get();
      if (!r) continue;
      if (!any) {
        all = r->bounds();
        any = true;
      } else {
        all.Encapsulate(r->bounds());
      }
    }
  }
  // With no live renderer the previous reference point and size stay.
  if (!any) return;
  const Transform* t = transform();
  localReferencePoint = t->InverseTransformPoint(all.center);
  Vector3 s = t->lossyScale();
  float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  Vector3 sz = all.size();
  float worldSize = std::max({sz.x, sz.y, sz.z});
  // RelativeHeight multiplies by the same largest scale, so it is divided out here: a world size
  // of 6 at scale 2 is stored as 3.
  size = scale > 0 ? worldSize / scale : worldSize;
}

float LODGroup::RelativeHeight(const Camera& cam) const {
  const Transform* t = transform();
  Vector3 s = t->lossyScale();
  float worldSize = size * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  if (cam.orthographic) return cam.orthographicSize > 0 ? worldSize / (2.0f * cam.orthographicSize) : 1.0f;
  float distance = Vector3::Distance(t->TransformPoint(localReferencePoint), cam.transform()->position());
  float tanHalf = std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
  // At the reference point the height would divide by zero; infinity selects the most detailed
  // level instead.
  if (distance * tanHalf <= 1e-6f) return Mathf::Infinity;
  return worldSize / (2.0f * distance * tanHalf);
}

int LODGroup::SelectLOD(const Camera& cam) const {
  if (forced_ >= 0) return forced_;
  float h = RelativeHeight(cam);
  for (int i = 0; i < lodCount(); ++i) {
    // Levels run from large heights to small, so the first match wins: with 0.5 and 0.2, a height
    // of 0.3 gives level 1 and 0.1 gives -1.
    if (h >= lods_[static_cast<size_t>(i)].screenRelativeTransitionHeight) return i;
  }
  return -1;
}

}  // namespace engine
