#pragma once
// A polyline drawn with a width and colour running from start to end.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineAlignment { View = 0, TransformZ = 1 };

class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing fills new points with the origin.
  void SetPositionCount(int count);
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points);
  const std::vector<Vector3>& GetPositions() const { return positions_; }

  bool useWorldSpace = true;
  bool loop = false;
  LineAlignment alignment = LineAlignment::View;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  int numCapVertices = 0;
  int numCornerVertices = 0;

 protected:
  BoundsSource boundsSource() const override;
  Bounds localBoundsFor(const BoundsSource& source) const override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
