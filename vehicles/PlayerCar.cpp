/*
 * Moves a car by forces that are computed per frame and applied per physics step. Update works out
 * the forces and then reads the stick, FixedUpdate applies them scaled by the step, and LateUpdate
 * turns the wheel meshes and sets the engine pitch. All three wait for ready_, which Start sets
 * only when the four wheels are assigned. BrakeLight1 reads the car's BrakeInput to switch its
 * renderer.
 */
#include "vehicles/PlayerCar.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "packages/touch/TouchControls.h"
#include "engine/math/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

// The later tests override the earlier ones, and the pitch drops at each threshold like a gear
// change: 40 gives 0.85, 45 gives 0.785 and 50 gives 0.7. The result is capped at 2.
float PlayerCar::EnginePitch(float speed) {
  float pitch = 0.3f + 0.025f * speed;
  if (speed > 30) pitch = 0.25f + 0.015f * speed;
  if (speed > 40) pitch = 0.2f + 0.013f * speed;
  if (speed > 49) pitch = 0.15f + 0.011f * speed;
  return std::min(pitch, 2.0f);
}

void PlayerCar::Start() {
  body_ = GetComponent<engine::Rigidbody>();
  // Taken once, so the turning torque keeps this axis even when the car later tilts.
  carUp = transform()->up();
  if (auto* rb = body_.get()) carMass = rb->mass();
  if (!frontLeftWheel || !frontRightWheel || !rearLeftWheel || !rearRightWheel) {
    engine::Debug::LogError("One or more of the wheel transforms have not been plugged in on the car");
    // Leaves ready_ false, so the car stays inert.
    return;
  }
  wheelTransform = {frontLeftWheel, rearLeftWheel, frontRightWheel, rearRightWheel};
  if (auto* rb = body_.get()) rb->SetCenterOfMass({0, -1.7f, 0.35f});
  audio = GetComponent<engine::AudioSource>();
  ready_ = true;
}

void PlayerCar::UpdateForces() {
  auto* rb = body_.get();
  if (!rb) return;
  engine::Transform* t = transform();
  const Vector3 right = t->right();
  const Vector3 vel = rb->velocity();
  const Vector3 v{vel.x, 0, vel.z};
  Vector3 dir = t->TransformDirection(carFwd_);
  // Flattened and normalised again, so a car on a slope is still pushed horizontally at full
  // strength.
  dir.y = 0;
  dir = dir.normalized();
  slideSpeed = Vector3::Dot(right, v);
  mySpeed = v.magnitude();
  const float along = Vector3::Dot(v, dir);
  rev = along > 0 ? 1.0f : along < 0 ? -1.0f : 0.0f;
  // Multiplied by the mass, as are the torque and the grip, so power acts like an acceleration and
  // a heavier car pulls away no slower.
  engineForce = dir * (power * throttle) * carMass;
  // Steering flips when the car rolls backwards, and at a standstill too, since rev is then 0.
  actualTurn = rev < 0.1f ? -horizontal : horizontal;
  turnVec = carUp * (turnSpeed * actualTurn * carMass * 800.0f);
  // Grip falls with speed: with carGrip 70 it is 100 at rest, 85 at speed 25 and 70 at speed 50.
  actualGrip = Mathf::Lerp(100.0f, carGrip, mySpeed * 0.02f);
  // Points against the sideways slide and grows with it.
  imp = right * -(actualGrip * slideSpeed * carMass);
}

void PlayerCar::Update() {
  if (!ready_) return;
  // Runs before the stick is read, so new input reaches the forces in the next frame.
  UpdateForces();
  horizontal = packages::touch::TouchControls::GetAxis("Horizontal");
  throttle = packages::touch::TouchControls::GetAxis("Vertical");
  BrakeInput = -Mathf::Clamp(throttle, -1.0f, 0.0f);
}

void PlayerCar::FixedUpdate() {
  auto* rb = body_.get();
  if (!ready_ || !rb) return;
  const float dt = engine::Time::fixedDeltaTime();
  if (mySpeed < maxSpeed) rb->AddForce(engineForce * dt);
  // Below maxSpeedToTurn the car gets neither turning torque nor grip, so it cannot spin on the
  // spot.
  if (mySpeed > maxSpeedToTurn) rb->AddTorque(turnVec * dt);
  if (mySpeed < maxSpeedToTurn) return;
  rb->AddForce(imp * dt);
}

void PlayerCar::LateUpdate() {
  auto* rb = body_.get();
  if (!ready_ || !rb) return;
  const float forward = transform()->InverseTransformDirection(rb->velocity()).z;
  // 1.6 radians of roll per metre: 10 m/s over 0.02 s adds 0.32 radians, about 18 degrees.
  xr += forward * 1.6f * engine::Time::deltaTime() * Mathf::Rad2Deg;
  for (const auto& w : wheelTransform) {
    engine::Transform* t = w.get();
    if (!t) continue;
    // Wheels are matched by transform, so a wheel steers only if it is also set as
    // LFWheelTransform or RFWheelTransform.
    const bool steers = t == LFWheelTransform.get() || t == RFWheelTransform.get();
    t->SetLocalRotation(engine::Quaternion::Euler(xr, steers ? horizontal * 30.0f : 0.0f, 0));
  }
  // Wraps both ways, so reversing does not wind the angle up.
  xr = std::fmod(xr, 360.0f);
  // fmod keeps the sign: -370 becomes -10 and then 350.
  if (xr < 0) xr += 360.0f;
  if (auto* a = audio.get()) a->pitch = EnginePitch(mySpeed);
}

void BrakeLight1::Start() { m_Renderer = GetComponent<engine::Renderer>(); }

void BrakeLight1::Update() {
  auto* r = m_Renderer.get();
  auto* c = car.get();
  if (r && c) r->SetEnabled(c->BrakeInput > 0);
}

}  // namespace game
