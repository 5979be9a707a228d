#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// One point of contact, as seen from the object receiving the callback.
struct ContactPoint {
  Vector3 point;
  // Points away from the other collider, towards this one.
  Vector3 normal;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  // Negative while the shapes overlap.
  float separation = 0;
  // Impulse the solver applied along the normal in the last step (N s).
  float impulse = 0;
};

// Passed to OnCollisionEnter/Stay/Exit; describes the other side. Valid for
// the duration of the callback only.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  // Velocity of the other side relative to this one at the contact, from before
  // the step (so an impact reports the speed it hit with).
  Vector3 relativeVelocity;
  // Total impulse of the contacts in the last step.
  Vector3 impulse;
  std::vector<ContactPoint> contacts;

  // The other body's object when it has one, else the other collider's.
  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

// Result of a ray or shape cast.
struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, if any
  Vector3 point;
  Vector3 normal;
  float distance = 0;

  // The hit collider's object.
  GameObject* gameObject() const;
  // The body's transform when the collider has one, else the collider's.
  Transform* transform() const;
};

}  // namespace engine
