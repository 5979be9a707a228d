#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along local X (direction 0), Y (1, the default) or Z (2). `height`
// is the full length including both caps.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider&) = default;

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c);
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  void SetDirection(int axis);

  Bounds bounds() const override;

 protected:
  ShapeFrame Frame(const Vector3& lossyScale) const override;
  btCollisionShape* CreateShape(const Vector3& lossyScale) const override;
  Vector3 ClosestPointLocal(const Vector3& local, const Vector3& lossyScale) const override;
  bool RaycastLocal(const Vector3& origin, const Vector3& dir, float maxDistance, const Vector3& lossyScale,
                    float& distance, Vector3& normal) const override;

 private:
  // Scaled radius and half distance between the cap centres (the segment runs along local Y
  // of the shape frame).
  void Scaled(const Vector3& lossyScale, float& radius, float& halfSegment) const;
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
