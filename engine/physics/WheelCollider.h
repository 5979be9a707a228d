#pragma once
#include "engine/core/Fresh.h"
#include "engine/physics/Collider.h"

class btRigidBody;
class btVector3;

namespace engine {

struct BodyRecord;
struct RaycastHit;

// Suspension spring: force = spring * compression + damper * compression speed,
// compression measured from targetPosition (0 = fully extended, 1 = fully compressed).
struct JointSpring {
  float spring = 35000.0f;
  float damper = 4500.0f;
  float targetPosition = 0.5f;
};

// Tyre grip as a function of slip (m/s of sliding at the contact): rises to the
// extremum, then falls to the asymptote and stays there. The value times
// `stiffness` times the load is the largest force the tyre can give.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;
  float Evaluate(float slip) const;
};

struct WheelHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  float force = 0;         // suspension force, N
  float forwardSlip = 0;   // m/s, positive when the wheel spins faster than the ground passes
  float sidewaysSlip = 0;  // m/s, sideways sliding
};

// A wheel of a Rigidbody found on its parents: a ray along the object's -up
// from `center` finds the ground, a spring-damper holds the body up, and the
// friction curves turn motor and brake torque and steering into forces on the
// body. It has no collision shape; queries do not see it.
class WheelCollider : public Collider {
 public:
  WheelCollider();

  Vector3 center;
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring;
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction;
  float mass = 20.0f;               // of the wheel, kg: sets its spin inertia
  float wheelDampingRate = 0.25f;   // N m per rad/s against the spin
  float motorTorque = 0;            // N m, positive drives forward
  float brakeTorque = 0;            // N m, >= 0
  float steerAngle = 0;             // degrees about the object's up, positive to the right
  float forceAppPointDistance = 0;  // above the wheel's lowest point, where tyre forces act

  float rpm() const;
  bool isGrounded() const { return grounded_; }
  bool GetGroundHit(WheelHit& hit) const;
  // Where the wheel is drawn: along the suspension, steered and spun.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  // How far below `center` (along the object's up) GetWorldPose draws the
  // wheel: the last step's travel on the ground, all of the suspension off it.
  float suspensionTravel() const;

  Bounds bounds() const override;

 protected:
  ShapeFrame Frame(const Vector3& lossyScale) const override;
  btCollisionShape* CreateShape(const Vector3& lossyScale) const override { return nullptr; }
  Vector3 ClosestPointLocal(const Vector3& local, const Vector3& lossyScale) const override;
  bool RaycastLocal(const Vector3&, const Vector3&, float, const Vector3&, float&, Vector3&) const override {
    return false;
  }

 private:
  friend class PhysicsWorld;
  // One step: find the ground and push the body up (true when grounded), then
  // turn torque and steering into tyre forces shared by `grounded` wheels.
  // The ray that looks for the ground, from the top of the suspension down
  // along the wheel's `up`.
  void SuspensionRay(btVector3& from, btVector3& to, Vector3& up) const;
  // `ground`: what that ray hit (null: nothing), and the body to push back.
  bool Suspend(const Vector3& up, const RaycastHit* ground, btRigidBody* groundBody, BodyRecord* body, float dt);
  void Drive(BodyRecord* body, float dt, int grounded);
  // Simulation state, advanced by the world each step.
  detail::Fresh<float> angularVelocity_ = 0;  // rad/s
  detail::Fresh<float> spinAngle_ = 0;        // degrees
  detail::Fresh<float> travel_ = -1;          // wheel centre below `center`, m; <0: not yet measured
  detail::Fresh<bool> grounded_ = false;
  detail::Fresh<WheelHit> hit_;
  // Ground found by Suspend, for Drive.
  detail::Fresh<Vector3> up_;
  detail::Fresh<float> load_ = 0;
  detail::Fresh<btRigidBody*> groundBody_ = nullptr;
};

}  // namespace engine
