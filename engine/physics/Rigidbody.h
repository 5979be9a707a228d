#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class PhysicsWorld;
struct BodyRecord;

enum class ForceMode {
  Force,           // N, over the step, uses the mass
  Acceleration,    // m/s^2, over the step, ignores the mass
  Impulse,         // N s, at once, uses the mass
  VelocityChange,  // m/s, at once, ignores the mass
};

// World-space axes a body may not move along or turn about.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A simulated body. Its shape is the compound of the enabled, non-trigger
// colliders on its object and on children that have no Rigidbody of their own;
// a body with no collider still falls. Dynamic bodies write their pose to the
// Transform after each step; kinematic bodies follow their Transform. Moving the
// Transform of a dynamic body teleports it. A disabled Rigidbody is as if
// removed: its colliders turn static until it is enabled again.
class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  // A copy takes the settings (not velocities or forces) and makes its own body.
  ~Rigidbody() override;

  void OnEnable() override;
  void OnDisable() override;

  // Read by the world every step.
  float drag = 0.0f;                // linear damping, 1/s
  float angularDrag = 0.05f;        // angular damping, 1/s
  float maxAngularVelocity = 7.0f;  // rad/s

  float mass() const { return mass_; }
  void SetMass(float m);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool value);

  // World space.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  // World space, rad/s.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Local to the Transform. Computed from the colliders until set.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;
  // Diagonal inertia (kg m^2) in the principal frame. Computed from the
  // colliders and the mass until set.
  Vector3 inertiaTensor() const;
  void SetInertiaTensor(const Vector3& diagonal);
  void ResetInertiaTensor();

  // The body's pose (the Transform's); setting it teleports the body.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  // Kinematic bodies move there over the next step (pushing what they meet);
  // dynamic bodies are placed there before the next step.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // Pushes away from `position`, fading linearly to nothing at `radius` (measured
  // to the nearest point of the body's colliders; radius 0: no fall-off). The
  // push goes through the centre of mass; `upwardsModifier` lowers the apparent
  // centre of the explosion to lift the body.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 private:
  friend class PhysicsWorld;
  void AddForceImpl(const Vector3& force, ForceMode mode);
  void AddTorqueImpl(const Vector3& torque, ForceMode mode);

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  bool customCenterOfMass_ = false;
  Vector3 centerOfMass_;
  bool customInertia_ = false;
  Vector3 inertia_{1, 1, 1};
  // Kept while the body is not in the world; the world owns them otherwise.
  detail::Fresh<Vector3> velocity_;
  detail::Fresh<Vector3> angularVelocity_;
  // Forces for the next step (world space, through the centre of mass).
  detail::Fresh<Vector3> force_;
  detail::Fresh<Vector3> torque_;
  detail::Fresh<bool> sleepRequested_ = false;
  detail::Fresh<BodyRecord*> record_ = nullptr;
};

}  // namespace engine
