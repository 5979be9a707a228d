#pragma once
// A car on wheel colliders: steer, throttle, brake and handbrake inputs turn
// into steer angles and motor and brake torque under a forward top speed; it
// keeps score of impacts for whoever listens (damage, sound).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace engine

namespace packages::vehicle {

struct VehicleKind;

class VehicleController : public engine::Behaviour {
 public:
  struct Wheel {
    engine::Handle<engine::WheelCollider> collider;
    engine::Handle<engine::Transform> visual;  // drawn wheel, posed from the collider (may be empty)
    bool steer = false;
    bool drive = false;
    bool handbrake = false;
    int axle = -1;  // wheels sharing an axle share the anti-roll bar (-1: none)
  };

  // Inputs, written each frame by a driver (standard input, traffic brain).
  float steerInput = 0;      // -1..1, positive right
  float throttleInput = 0;   // -1..1; against the motion it brakes, from rest below 0 it reverses
  float brakeInput = 0;      // 0..1
  float handbrakeInput = 0;  // 0..1

  float maxSpeedForward = 150 / 3.6f;  // m/s
  float maxSpeedReverse = 25 / 3.6f;   // m/s
  float maxSteerAngle = 35;            // degrees
  // Steering left at top speed, as a share of maxSteerAngle.
  float highSpeedSteerFactor = 0.3f;
  float steerSpeed = 120;              // degrees per second the front wheels turn
  float maxMotorTorque = 1500;         // N m, shared by the driven wheels
  float maxBrakeTorque = 3000;         // N m per wheel
  float handbrakeTorque = 4000;        // N m per handbrake wheel
  float antiRoll = 0;                  // N per m of travel difference across an axle
  // A car slower than this (m/s, rad/s) is at rest: its anti-roll bars rest too.
  static constexpr float kRestingSpeed = 0.05f;
  int gearCount = 5;
  // Below this speed (m/s) a throttle against the motion drives instead of braking.
  float directionChangeSpeed = 0.5f;
  // Wheel torque kept within what each tyre can pass to the road.
  bool tractionControl = true;
  bool antiLockBrakes = true;
  // Share of the brake torque that holds back a car with no throttle.
  float engineBraking = 0.02f;

  // A wrecked car: nobody gets in to drive it.
  bool BrokenFlag = false;
  // Inputs are ignored while paused (a menu is up); the car coasts.
  bool paused = false;
  // Contacts are summed and reported through OnImpact.
  bool processContacts = true;
  float impactThreshold = 4;    // m/s of relative speed for a strong impact
  float impactMinSpeed = 2;     // m/s: slower touches are not impacts
  float impactInterval = 0.2f;  // s between impact reports
  // Steering and wheel poses follow in the physics step instead of each frame.
  bool steerAndPoseInFixedUpdate = false;
  // Another driver writes the wheels' torques and steer angles; the controller
  // keeps wheel poses, anti-roll and impacts.
  bool externalDrive = false;

  std::vector<Wheel> wheels;

  // Forward-signed speed, m/s.
  float speed() const;
  // 1 .. gearCount by the share of the top speed; -1 while reversing.
  int gear() const;
  // 0..1 through the current gear's speed band: the engine's pitch follows it.
  float engineLoad() const;
  float currentSteerAngle() const { return steerAngle_; }
  // Throttle and brake as applied in the last step (after the direction rules).
  float appliedThrottle() const { return appliedThrottle_; }
  float appliedBrake() const { return appliedBrake_; }
  bool reversing() const { return reversing_; }

  // Impacts summed since the last report.
  int impactCount() const { return impactCount_; }
  float impactSpeed() const { return impactSpeedSum_; }
  engine::Vector3 impactPoint() const;
  engine::Vector3 impactVelocity() const { return impactVelocitySum_.value; }
  void ClearImpacts();
  // Time (scaled) and speed of the last strong impact; time < 0 before the first.
  float lastStrongImpactTime() const { return lastStrongTime_; }
  float lastStrongImpactSpeed() const { return lastStrongSpeed_; }

  // The tuning's numbers onto this controller (wheels are set by whoever builds them).
  void Configure(const VehicleKind& kind);
  engine::Rigidbody* rb() const;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& c) override;

 protected:
  // Extension points for the game's own cars.
  // At the end of Awake, after the controller's own set-up (wheels under the
  // car found when none were given).
  virtual void OnSetupDone() {}
  // False drops the contact before anything else sees it.
  virtual bool FilterContact(const engine::Collision&) { return true; }
  // False skips steering and wheel poses (when they run in the physics step),
  // contact summing and impact reports: an unseen car costs little.
  virtual bool VisualsAllowed() const { return true; }
  // Once per impactInterval while impacts were summed; the sums are cleared after.
  virtual void OnImpact();

  void UpdateSteerAndPose(float dt);

 private:
  void ApplyDrive();
  void ApplyAntiRoll();

  // Runtime state: a clone starts from rest.
  engine::detail::Fresh<float> steerAngle_ = 0;
  engine::detail::Fresh<float> appliedThrottle_ = 0;
  engine::detail::Fresh<float> appliedBrake_ = 0;
  engine::detail::Fresh<bool> reversing_ = false;
  engine::detail::Fresh<int> impactCount_ = 0;
  engine::detail::Fresh<float> impactSpeedSum_ = 0;
  engine::detail::Fresh<engine::Vector3> impactPointSum_;
  engine::detail::Fresh<engine::Vector3> impactVelocitySum_;
  engine::detail::Fresh<float> lastReport_ = -1e9f;
  engine::detail::Fresh<float> lastStrongTime_ = -1;
  engine::detail::Fresh<float> lastStrongSpeed_ = 0;
};

}  // namespace packages::vehicle
