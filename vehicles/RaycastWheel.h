#pragma once
// Wheels made of one ray each: a spring and a damper hold the car's body (the
// nearest rigid body up the hierarchy) up where the ray meets the ground. RaycastWheel adds tyre
// friction that falls off as the tyre slips. A hit on the car's own hierarchy
// is no ground.
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

namespace engine {
class Rigidbody;
}

namespace game {

// The nearest hit along the ray that is not part of `car`'s hierarchy.
bool RaycastGround(const engine::Transform* car, const engine::Vector3& origin, const engine::Vector3& dir,
                   float length, engine::RaycastHit& hit);

class RaycastWheelSimple : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> graphic;  // wheel mesh, optional
  float radius = 1.0f;
  float maxSuspension = 0.2f;
  float spring = 100.0f;  // force at full compression
  float damper = 0.0f;    // against the vertical speed at the contact
  float circumference = 0;
  engine::Handle<engine::Rigidbody> parent;
  bool grounded = false;

  bool IsGrounded() const { return grounded; }
  // Force on the body for a hit at `distance` with the body's velocity `p` at the
  // contact given in the wheel's frame.
  engine::Vector3 LocalForce(float distance, const engine::Vector3& p) const;

  void Awake() override;
  void FixedUpdate() override;
};

class RaycastWheel : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> graphic;
  float wheelRadius = 0.5f;
  float suspensionRange = 0.1f;
  // Set per car.
  float suspensionForce = 0;
  float suspensionDamp = 0;
  float compressionFrictionFactor = 0;
  float sidewaysFriction = 0;
  float sidewaysDamp = 0;
  float sidewaysSlipVelocity = 1;
  float sidewaysSlipForce = 1;
  float sidewaysSlipFriction = 0;
  float sidewaysStiffnessFactor = 0;
  float forwardFriction = 0;
  float forwardSlipVelocity = 1;
  float forwardSlipForce = 1;
  float forwardSlipFriction = 0;
  float forwardStiffnessFactor = 0;
  float frictionSmoothing = 1.0f;  // seconds for the friction in use to follow the slip

  float usedSideFriction = 0;
  float usedForwardFriction = 0;
  float sideSlip = 0;
  float forwardSlip = 0;
  bool driven = false;  // the driver sets `speed`; otherwise it follows the ground
  float speed = 0;      // rolling speed along the wheel's forward, m/s
  engine::Handle<engine::Rigidbody> parent;
  float wheelCircumference = 0;
  bool grounded = false;
  float spinAngle = 0;  // degrees the mesh has turned

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
