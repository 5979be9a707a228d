#pragma once
// Drives a car on wheel colliders: every physics step it turns the steering
// agent's wish (or the player's input) into motor torque by gear, hand-brake
// torque and steering angle on each wheel. Around that it measures the speed
// in km/h from the wheels, pitches the engine sound, shows the rear lights
// while braking, cycles the siren lamps and obeys speed-limit zones.
// On a car of the vehicle package it takes over the controller's wheels.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

namespace packages::vehicle {
class VehicleController;
}

namespace game {

class AgentController;

// A trigger volume that caps the speed of AI-driven cars inside it.
class LimitedSpeedZone : public engine::Behaviour {
 public:
  float maxSpeed = 100;  // km/h
  void Start() override;
};

class AICarDriver : public engine::Behaviour {
 public:
  struct WheelInfo {
    engine::Handle<engine::WheelCollider> wheelCol;
    engine::Handle<engine::Transform> wheelTrans;
    bool isAMotorWheel = false;
    bool isASteeringWheel = false;
    float skidMarkWidth = 0.2f;
  };
  struct GearInfo {
    float tillWhatRPM = 0;
    float maxTorqueMultiplier = 1;
  };
  enum class ControlTypes { Keyboard = 0, UI_Tap_and_Acc_Control = 1, UI_SteerWheel_BTNS = 2 };

  engine::Handle<AgentController> myAgentController;
  std::vector<WheelInfo> wheels;
  bool controlledByPlayer = false;
  ControlTypes controlType = ControlTypes::Keyboard;
  std::vector<engine::Handle<engine::WheelCollider>> wheelsForSpeedCalculation;
  float wheelRadius = 1;
  float currentRPM = 0;
  engine::Vector3 centerOfMass;
  float centerOfMassAdditiveY = -0.99f;
  // Where the centre of mass should be at this speed; the body's is kept within
  // kCenterOfMassStep of it (metres).
  engine::Vector3 currentCenterOfMass;
  static constexpr float kCenterOfMassStep = 0.02f;
  float maxTorque = 200;
  float handBrakeTorque = 1000;
  float brakeSenstivity = 0.75f;
  float maxSteerAngle = 30;
  bool speedRelativeSteer = false;
  float steerStabilityThreshold = 0.15f;
  float currentSteer = 0;
  bool flipSteerOnReverse = false;
  float steerResponsiveness = 20;
  float pressureOnClimbs = 0.15f;
  engine::Handle<engine::Rigidbody> myRigidBody;
  std::vector<GearInfo> gears;
  float currentSpeed = 0;  // km/h
  float maxSpeed = 120;    // km/h
  float maxReverseSpeed = 50;
  int currentGear = 0;
  engine::Handle<engine::GameObject> spark;
  engine::Handle<engine::AudioSource> mySource;
  engine::Handle<engine::AudioSource> skidSource;
  bool isScreeching = false;
  engine::Handle<engine::GameObject> rearLights;
  bool isBraking = false;
  bool limitSpeed = false;
  float limitedSpeed = 0;
  bool isPlayerReversing = false;
  bool grounded = false;
  bool engineOn = true;
  engine::Vector2 inputAxis;
  std::vector<engine::Handle<engine::GameObject>> SirenLamp;
  std::vector<engine::Handle<engine::MeshRenderer>> sirenMeshRender;
  bool Siren = false;
  float SirenWait = 0.2f;
  float SirenCnt = 0;
  int SirenAnime = 0;
  int SirenLength = 0;

  float GetCurrentSpeed() const { return currentSpeed; }
  float GetClampedVelocity() const;
  float CurrentCalculatedSteer() const { return currentSteer; }
  bool IsReversing() const;
  bool GetGround() const { return grounded; }
  void SetEngine(bool recVal) { engineOn = recVal; }
  void StopScreech() { isScreeching = false; }
  void SetInputX(float to) { inputAxis.x = to; }
  void SetInputY(float to) { inputAxis.y = to; }
  // The device preference "InputType" (0 keyboard, 1 tilt, 2 on-screen wheel).
  void SetNewControls();
  float GetCurrentTorque(float rpm);
  static void ApplyLocalPositionToVisuals(engine::WheelCollider* col, engine::Transform* visualTransform);

  // Pieces of the frame and of the physics step, in the order they run.
  void CalculateSpeed();
  void EngineSound(float dt);
  void SirenLamps(float dt);
  void DriveStep(float dt);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& c) override;

 private:
  void TakeOverController(bool take);
  void PlayerControls();
  void PlayerWheel(engine::WheelCollider* col, bool mayDrive, bool& reversedThisStep);
  void SelfDrivingWheel(engine::WheelCollider* col, bool mayDrive);
};

}  // namespace game
