/*
 * Drives a car from its input fields and gathers the impacts it takes. Awake fills the wheel list
 * if it is empty; after that each physics step sets wheel torques, adds the anti-roll forces and
 * then reports impacts, while steering and wheel poses run either there or per frame. Contacts
 * arriving between steps add to running sums, which FixedUpdate hands to OnImpact and then clears.
 * The direction chosen in ApplyDrive is kept in reversing_, which gear and engineLoad read.
 */
#include "packages/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/vehicle/VehicleAudio.h"
#include "packages/vehicle/VehicleDamage.h"
#include "packages/vehicle/VehicleTuning.h"

namespace packages::vehicle {

using engine::Mathf;
using engine::Vector3;

engine::Rigidbody* VehicleController::rb() const { return GetComponent<engine::Rigidbody>(); }

float VehicleController::speed() const {
  const engine::Rigidbody* body = rb();
  return body ? Vector3::Dot(body->velocity(), transform()->forward()) : 0.0f;
}

// Splits the forward speed range into equal bands, one per gear. With a cap of 40 m/s and 5 gears,
// 20 m/s is share 0.5, so 2.5 is cut to 2 and gives gear 3. The clamp keeps the top speed itself
// in gear 5 instead of 6.
int VehicleController::gear() const {
  if (reversing_) return -1;
  const float share = maxSpeedForward > 0 ? std::fabs(speed()) / maxSpeedForward : 0.0f;
  const int count = std::max(gearCount, 1);
  return std::clamp(static_cast<int>(share * static_cast<float>(count)) + 1, 1, count);
}

// Position inside the band that gear() picked: at 20 of 40 m/s with 5 gears, 0.5 * 5 - 2 = 0.5.
// Reverse is one single band up to its own cap.
float VehicleController::engineLoad() const {
  const float cap = reversing_ ? maxSpeedReverse : maxSpeedForward;
  if (cap <= 0) return 0;
  const float share = Mathf::Clamp01(std::fabs(speed()) / cap);
  if (reversing_) return share;
  const float count = static_cast<float>(std::max(gearCount, 1));
  const float band = share * count - static_cast<float>(gear() - 1);
  return Mathf::Clamp01(band);
}

// The mean of the summed points; with no impacts the car's own position stands in and nothing is
// divided by zero.
Vector3 VehicleController::impactPoint() const {
  return impactCount_ > 0 ? impactPointSum_.value / static_cast<float>(impactCount_) : transform()->position();
}

void VehicleController::ClearImpacts() {
  impactCount_ = 0;
  impactSpeedSum_ = 0;
  impactPointSum_.value = {};
  impactVelocitySum_.value = {};
}

// Speeds come in km/h and are kept in m/s: 90 km/h becomes 25.
void VehicleController::Configure(const VehicleKind& kind) {
  maxSpeedForward = kind.topSpeedKmh / 3.6f;
  maxSpeedReverse = kind.reverseSpeedKmh / 3.6f;
  maxSteerAngle = kind.maxSteerAngle;
  maxMotorTorque = kind.motorTorque;
  maxBrakeTorque = kind.brakeTorque;
  handbrakeTorque = kind.handbrakeTorque;
  antiRoll = kind.antiRoll;
  gearCount = kind.gears;
}

void VehicleController::Awake() {
  if (wheels.empty()) {
    // Wheels found under the car: the ones ahead of its middle steer, all drive.
    for (engine::WheelCollider* w : GetComponentsInChildren<engine::WheelCollider>(true)) {
      Wheel wheel;
      wheel.collider = w;
      // Positive z in the car's frame is ahead of its origin. The axle stays -1 and handbrake
      // false, so unless OnSetupDone sets them, wheels found this way get no anti-roll force and
      // no handbrake torque.
      wheel.steer = transform()->InverseTransformPoint(w->transform()->position()).z > 0;
      wheel.drive = true;
      wheels.push_back(wheel);
    }
  }
  OnSetupDone();
}

// steerAndPoseInFixedUpdate picks one caller for UpdateSteerAndPose; running it from both would
// turn the wheels faster than steerSpeed.
void VehicleController::Update() {
  if (!steerAndPoseInFixedUpdate) UpdateSteerAndPose(engine::Time::deltaTime());
}

void VehicleController::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  if (steerAndPoseInFixedUpdate && VisualsAllowed()) UpdateSteerAndPose(dt);
  if (!externalDrive) ApplyDrive();
  ApplyAntiRoll();
  // lastReport_ starts far in the past, so a first impact is reported in the next step. Later ones
  // inside impactInterval pile up in the sums and go out as one report. Clearing comes last
  // because OnImpact reads the sums.
  if (impactCount_ > 0 && processContacts && VisualsAllowed() &&
      engine::Time::time() - lastReport_ >= impactInterval) {
    lastReport_ = engine::Time::time();
    OnImpact();
    ClearImpacts();
  }
}

void VehicleController::OnDisable() {
  // A car left alone holds still on its brakes.
  for (Wheel& w : wheels) {
    engine::WheelCollider* c = w.collider.get();
    if (!c) continue;
    c->motorTorque = 0;
    c->brakeTorque = maxBrakeTorque;
  }
  // Matches the torques just written, so appliedThrottle() and appliedBrake() tell the same story
  // while disabled.
  appliedThrottle_ = 0;
  appliedBrake_ = 1;
}

void VehicleController::UpdateSteerAndPose(float dt) {
  const float share = maxSpeedForward > 0 ? Mathf::Clamp01(std::fabs(speed()) / maxSpeedForward) : 0.0f;
  // The range narrows with speed: with 35 degrees and a factor of 0.3, it is 22.75 at half the top
  // speed and 10.5 at the top.
  const float range = maxSteerAngle * Mathf::Lerp(1.0f, highSpeedSteerFactor, share);
  // A NaN let through here would stay in steerAngle_, as each new angle starts from the last one.
  const float input = paused ? 0.0f : Mathf::Clamp(std::isfinite(steerInput) ? steerInput : 0.0f, -1.0f, 1.0f);
  steerAngle_ = Mathf::MoveTowards(steerAngle_, input * range, std::max(steerSpeed, 0.0f) * dt);
  for (Wheel& w : wheels) {
    engine::WheelCollider* c = w.collider.get();
    if (!c) continue;
    if (w.steer && !externalDrive) c->steerAngle = steerAngle_;
    if (engine::Transform* visual = w.visual.get()) {
      Vector3 p;
      engine::Quaternion q;
      c->GetWorldPose(p, q);
      visual->SetPositionAndRotation(p, q);
    }
  }
}

void VehicleController::ApplyDrive() {
  const float v = speed();
  // Non-finite input counts as 0, since a clamp built on comparisons can let NaN pass into the
  // torques.
  auto clean = [](float x, float lo, float hi) { return std::isfinite(x) ? Mathf::Clamp(x, lo, hi) : 0.0f; };
  float throttle = paused ? 0.0f : clean(throttleInput, -1, 1);
  float brake = paused ? 0.0f : clean(brakeInput, 0, 1);
  const float handbrake = paused ? 0.0f : clean(handbrakeInput, 0, 1);

  // A throttle against the motion brakes; from (near) rest it drives that way.
  float drive = 0;
  // With directionChangeSpeed at 0.5, full reverse throttle at 10 m/s only brakes and leaves
  // reversing_ alone; once v is down to 0.5 the same input drives backwards and sets it. The
  // larger of pedal and throttle brakes.
  if (throttle > 0) {
    if (v < -directionChangeSpeed) {
      brake = std::max(brake, throttle);
    } else {
      drive = throttle;
      reversing_ = false;
    }
  } else if (throttle < 0) {
    if (v > directionChangeSpeed) {
      brake = std::max(brake, -throttle);
    } else {
      drive = throttle;
      reversing_ = true;
    }
  } else if (std::fabs(v) < directionChangeSpeed) {
    // Without throttle the flag drops only near rest, so a car still rolling backwards keeps gear
    // -1.
    reversing_ = false;
  }

  // The engine gives less as the car nears its cap, nothing past it.
  float torque = 0;
  if (drive != 0) {
    const float cap = drive > 0 ? maxSpeedForward : maxSpeedReverse;
    const float along = drive > 0 ? v : -v;
    // A cap of 0 counts as already reached, which makes cut 0 and gives no torque.
    float share = cap > 0 ? along / cap : 1.0f;
    // Falls to half by the cap, and cut takes the last 5% down to zero. With 1500 N m at full
    // throttle, share 0.5 gives 1500 * 0.75 = 1125, and share 0.98 gives 1500 * 0.51 * 0.4 = 306.
    float fall = 1.0f - 0.5f * Mathf::Clamp01(share);
    float cut = Mathf::Clamp01((1.0f - share) / 0.05f);
    torque = maxMotorTorque * drive * fall * cut;
  }
  appliedThrottle_ = drive;
  appliedBrake_ = brake;

  // Only wheels with a live collider share the torque, so losing one passes its part to the rest.
  int driven = 0;
  for (const Wheel& w : wheels)
    if (w.drive && w.collider.get()) ++driven;
  const float holdBack = throttle == 0 && brake == 0 ? engineBraking * maxBrakeTorque : 0.0f;
  for (Wheel& w : wheels) {
    engine::WheelCollider* c = w.collider.get();
    if (!c) continue;
    float motor = w.drive && driven > 0 ? torque / static_cast<float>(driven) : 0.0f;
    float b = brake * maxBrakeTorque;
    engine::WheelHit hit;
    if (c->GetGroundHit(hit)) {
      // No more torque than the tyre passes to the road while it slides: more
      // would only spin the wheel up or lock it (the handbrake still locks).
      const engine::WheelFrictionCurve& f = c->forwardFriction;
      // Load times friction times radius is a torque: 3000 N, friction 0.8, stiffness 1 and a 0.35
      // m radius allow 840 N m, so a 3000 N m brake is cut to 840.
      const float grip = hit.force * std::min(f.extremumValue, f.asymptoteValue) * std::max(f.stiffness, 0.0f) *
                         std::max(c->radius, 0.0f);
      if (tractionControl) motor = Mathf::Clamp(motor, -grip, grip);
      if (antiLockBrakes) b = std::min(b, grip);
    } else if (tractionControl) {
      // A wheel off the ground has nothing to push against and would just spin up.
      motor = 0;
    }
    c->motorTorque = motor;
    // Added after the anti-lock limit, as is the handbrake, so neither is held to the grip.
    b += holdBack;
    if (w.handbrake) b += handbrake * handbrakeTorque;
    c->brakeTorque = b;
  }
}

void VehicleController::ApplyAntiRoll() {
  if (antiRoll <= 0) return;
  engine::Rigidbody* body = rb();
  if (!body || body->isKinematic() || body->IsSleeping()) return;
  // A car at rest stands on its springs alone: the bars' push would wake the
  // body every step, and a car standing still would never fall asleep.
  if (body->velocity().sqrMagnitude() < kRestingSpeed * kRestingSpeed &&
      body->angularVelocity().sqrMagnitude() < kRestingSpeed * kRestingSpeed)
    return;
  // Each axle's first two wheels: the more compressed side lifts the other.
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (wheels[i].axle < 0) continue;
    for (size_t j = i + 1; j < wheels.size(); ++j) {
      if (wheels[j].axle != wheels[i].axle) continue;
      engine::WheelCollider* a = wheels[i].collider.get();
      engine::WheelCollider* b = wheels[j].collider.get();
      if (!a || !b) break;
      // The wheel's place as GetWorldPose draws it (its turn is not needed),
      // and its travel measured from there.
      auto travel = [](engine::WheelCollider* w, Vector3& at) {
        const engine::Transform* t = w->transform();
        const Vector3 top = t->TransformPoint(w->center);
        const Vector3 up = t->up();
        at = top - up * w->suspensionTravel();
        return Vector3::Dot(top - at, up);
      };
      Vector3 pa, pb;
      // Travel is how far a wheel hangs below its top point, so more means less compressed. With
      // 0.20 against 0.10 and antiRoll 5000, force is 500 N: the body is pushed down at a and up
      // at b. An airborne wheel's side gets no push.
      const float force = (travel(a, pa) - travel(b, pb)) * antiRoll;
      const Vector3 up = transform()->up();
      if (a->isGrounded()) body->AddForceAtPosition(up * -force, pa);
      if (b->isGrounded()) body->AddForceAtPosition(up * force, pb);
      break;
    }
  }
}

void VehicleController::OnCollisionEnter(const engine::Collision& c) {
  if (!FilterContact(c)) return;
  const float rel = c.relativeVelocity.magnitude();
  if (rel > impactThreshold) {
    // Strong impacts are noted before the checks below, so they are recorded even when contacts
    // are not processed or visuals are off.
    lastStrongTime_ = engine::Time::time();
    lastStrongSpeed_ = rel;
  }
  if (!processContacts || !VisualsAllowed() || rel < impactMinSpeed) return;
  Vector3 point = transform()->position();
  if (!c.contacts.empty()) {
    point = {};
    for (const auto& p : c.contacts) point += p.point;
    point = point / static_cast<float>(c.contacts.size());
  }
  // Speeds are added, not averaged: hits of 5 and 7 m/s leave a sum of 12 and a count of 2.
  // Readers wanting a mean divide by impactCount().
  ++impactCount_;
  impactSpeedSum_ += rel;
  impactPointSum_.value += point;
  impactVelocitySum_.value += c.relativeVelocity;
}

void VehicleController::OnImpact() {
  // Damage reads the sums from the controller itself, while the audio gets the summed speed.
  if (auto* damage = GetComponent<VehicleDamage>(); damage && damage->enabled()) damage->ApplyImpact(*this);
  if (auto* audio = GetComponent<VehicleAudio>(); audio && audio->enabled()) audio->PlayImpact(impactSpeed());
}

}  // namespace packages::vehicle
