#pragma once
// Helpers shared by the PhysicsWorld source files (not for other code).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine::physics_internal {

// Equal within float noise (0.1 mm, about 0.01 degree): poses recomputed
// hundreds of metres from the origin never match to the bit.
inline bool SameTransform(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
  // The turn between them, by the vector part of the difference (a dot
  // product of near-equal quaternions rounds to 1 in float).
  btQuaternion d = a.getRotation().inverse() * b.getRotation();
  return d.x() * d.x() + d.y() * d.y() + d.z() * d.z() <= 1e-8f;
}

// A Bullet object's shape got a new layout (built, rebuilt, a child moved or
// gone): cached overlap results for it no longer hold. The version lives in the
// object's second user index.
inline void NewShapeVersion(btCollisionObject* o) {
  static int next = 0;
  if (o) o->setUserIndex2(++next);
}

// Bit for bit: a cached answer stays only for a pose that did not move at all.
inline bool SamePose(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

inline int Depth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}

template <class T>
inline void EraseValue(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

// Whether a Bullet object is one of our trigger colliders. Only a trigger's
// object is made with no contact response (Place), and a collider that stops
// or starts being one gets a new object: the flag answers without the record.
inline bool IsTriggerObject(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) && o->getUserIndex() == kObjectCollider;
}

inline std::pair<const Collider*, const Collider*> Key(const Collider* a, const Collider* b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace engine::physics_internal
