#pragma once
// A small rigid-body car: engine force, sideways grip and a turning torque from
// the on-screen stick, with spinning and steering wheel meshes, the engine's
// pitch following the speed, and a brake light.
#include <array>

#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace game {

class PlayerCar : public engine::Behaviour {
 public:
  float power = 300.0f;
  float maxSpeed = 50.0f;
  float carGrip = 70.0f;
  float turnSpeed = 3.0f;
  float maxSpeedToTurn = 0.2f;
  engine::Handle<engine::Transform> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
  engine::Handle<engine::Transform> LFWheelTransform, RFWheelTransform;
  std::array<engine::Handle<engine::Transform>, 4> wheelTransform;  // FL, RL, FR, RR

  float throttle = 0, horizontal = 0;
  float BrakeInput = 0;
  float mySpeed = 0, slideSpeed = 0, rev = 0;
  float actualTurn = 0, actualGrip = 0;
  engine::Vector3 engineForce, turnVec, imp;
  engine::Vector3 carUp;
  float carMass = 0;
  float xr = 0;
  engine::Handle<engine::AudioSource> audio;

  // Engine pitch at a flat speed (m/s).
  static float EnginePitch(float speed);
  bool ready() const { return ready_; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  // The forces of this frame from the body's motion and the last input.
  void UpdateForces();

 private:
  engine::Handle<engine::Rigidbody> body_;
  engine::Vector3 carFwd_{0, 0, 1};
  bool ready_ = false;
};

class BrakeLight1 : public engine::Behaviour {
 public:
  engine::Handle<PlayerCar> car;
  engine::Handle<engine::Renderer> m_Renderer;

  void Start() override;
  void Update() override;
};

}  // namespace game
