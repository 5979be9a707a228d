/*
 * Declares a sphere collider whose setters store a value and report the shape change, while its
 * overrides give Collider the shape, frame and queries.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; the radius scales with the largest axis of lossyScale.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c);
  float radius() const { return radius_; }
  // Stored as given, sign included; the absolute value is taken when it is scaled.
  void SetRadius(float r);

  Bounds bounds() const override;

 protected:
  ShapeFrame Frame(const Vector3& lossyScale) const override;
  btCollisionShape* CreateShape(const Vector3& lossyScale) const override;
  Vector3 ClosestPointLocal(const Vector3& local, const Vector3& lossyScale) const override;
  bool RaycastLocal(const Vector3& origin, const Vector3& dir, float maxDistance, const Vector3& lossyScale,
                    float& distance, Vector3& normal) const override;

 private:
  // At least 1e-4, even for a zero radius or scale.
  float ScaledRadius(const Vector3& lossyScale) const;
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
