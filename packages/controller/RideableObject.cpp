/*
 * Answers where a rider gets on and where it sits, falling back to the object's own transform when
 * no mount or seat handle resolves.
 */
#include "packages/controller/RideableObject.h"

namespace packages::controller {

engine::Transform* RideableObject::MountParent() const {
  if (auto* t = m_MountParent.get()) return t;
  return transform();
}

engine::Transform* RideableObject::GetClosestMount(const engine::Vector3& position) const {
  engine::Transform* left = m_LeftMount.get();
  engine::Transform* right = m_RightMount.get();
  if (!left && !right) return transform();
  if (!left) return right;
  if (!right) return left;
  // Squared distances order the same as real ones, so no square root is needed.
  const float l = engine::Vector3::SqrDistance(left->position(), position);
  const float r = engine::Vector3::SqrDistance(right->position(), position);
  return r < l ? right : left;
}

engine::Transform* RideableObject::GetSitPosition(int) const { return MountParent(); }

}  // namespace packages::controller
