/*
 * Declares the box collider, which keeps only an unscaled centre and size; scale is passed to the
 * shape methods on each call, so no scaled copy can go stale.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An oriented box: `center` and `size` in the object's local space.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c);
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& s);

  Bounds bounds() const override;

 protected:
  // Only the centre offset matters here; the rotation is identity because the box is aligned with
  // its Transform.
  ShapeFrame Frame(const Vector3& lossyScale) const override;
  btCollisionShape* CreateShape(const Vector3& lossyScale) const override;
  Vector3 ClosestPointLocal(const Vector3& local, const Vector3& lossyScale) const override;
  bool RaycastLocal(const Vector3& origin, const Vector3& dir, float maxDistance, const Vector3& lossyScale,
                    float& distance, Vector3& normal) const override;

 private:
  Vector3 center_;
  // Sides are full lengths, not half extents.
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
