/*
 * Turns the agent's steering wish or the player's axes into torque, brake and steering angle on
 * the wheel colliders. Start resolves the component handles and, if no wheels were set, builds
 * wheels and gears from the VehicleController. Each frame Update measures currentRPM and
 * currentSpeed first, then the sound and lamps run. FixedUpdate runs DriveStep, which works from
 * those last measured values and hands each motor wheel to PlayerWheel or SelfDrivingWheel. The
 * trigger callbacks only set the speed limit that DriveStep reads.
 */
#include "vehicles/AICarDriver.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/storage/SaveStore.h"
#include "packages/vehicle/VehicleController.h"
#include "vehicles/AgentController.h"
#include "engine/math/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

namespace {

// Nearest whole number, halves to even.
float RoundEven(float v) { return std::nearbyint(v); }

constexpr float kTwoPi = 6.2831855f;

}  // namespace

void LimitedSpeedZone::Start() {
  if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

// Share of the top speed from 0 to 1: 60 km/h of 120 gives 0.5. A maxSpeed of zero or less gives 0
// instead of a division by zero.
float AICarDriver::GetClampedVelocity() const {
  return maxSpeed > 0 ? Mathf::Clamp01(currentSpeed / maxSpeed) : 0.0f;
}

// The player's flag is the outcome of the last DriveStep; otherwise the agent decides, and with no
// agent the answer is false.
bool AICarDriver::IsReversing() const {
  if (controlledByPlayer) return isPlayerReversing;
  const AgentController* agent = myAgentController.get();
  return agent && agent->reverseControl.reversing;
}

// A preference outside 0 to 2 leaves the current control type as it is, so the cast cannot produce
// an unlisted value.
void AICarDriver::SetNewControls() {
  const int type = engine::Prefs::GetInt("InputType", 0);
  if (type >= 0 && type <= 2) controlType = static_cast<ControlTypes>(type);
}

// Takes the first gear whose limit lies above rpm, so gears must be in ascending order. It also
// stores currentGear, which EngineSound reads for its speed band. A negative rpm lands in the
// first gear; past the last limit the plain maxTorque is returned and currentGear stays.
float AICarDriver::GetCurrentTorque(float rpm) {
  for (size_t i = 0; i < gears.size(); ++i) {
    if (gears[i].tillWhatRPM > rpm) {
      currentGear = static_cast<int>(i);
      return maxTorque * gears[i].maxTorqueMultiplier;
    }
  }
  return maxTorque;
}

void AICarDriver::ApplyLocalPositionToVisuals(engine::WheelCollider* col, engine::Transform* visualTransform) {
  if (!col || !visualTransform) return;
  Vector3 p;
  engine::Quaternion q;
  col->GetWorldPose(p, q);
  visualTransform->SetPositionAndRotation(p, q);
}

void AICarDriver::TakeOverController(bool take) {
  if (auto* ctl = GetComponent<packages::vehicle::VehicleController>()) ctl->externalDrive = take;
}

void AICarDriver::Start() {
  // A lamp that is gone still gets an empty entry, so indexes in sirenMeshRender match SirenLamp
  // and the SirenAnime counter.
  for (const auto& lamp : SirenLamp) {
    engine::GameObject* go = lamp.get();
    sirenMeshRender.emplace_back(go ? go->GetComponent<engine::MeshRenderer>() : nullptr);
    ++SirenLength;
  }
  myRigidBody = GetComponent<engine::Rigidbody>();
  if (!myRigidBody.get()) {
    engine::Debug::Log("No Rigidbody Found");
  } else {
    myRigidBody->SetCenterOfMass(centerOfMass);
  }
  currentCenterOfMass = centerOfMass;
  myAgentController = GetComponent<AgentController>();
  mySource = GetComponent<engine::AudioSource>();

  // A car of the vehicle package: its wheels, drawn wheels and numbers.
  if (auto* ctl = GetComponent<packages::vehicle::VehicleController>(); ctl && wheels.empty()) {
    int driven = 0;
    for (const auto& w : ctl->wheels) {
      WheelInfo info;
      info.wheelCol = w.collider;
      info.wheelTrans = w.visual;
      info.isAMotorWheel = w.drive;
      info.isASteeringWheel = w.steer;
      wheels.push_back(info);
      if (w.drive && w.collider.get()) {
        ++driven;
        wheelsForSpeedCalculation.push_back(w.collider);
      }
    }
    // maxTorque is applied per wheel, so the controller's total is split: 800 over two driven
    // wheels gives 400 each.
    if (driven > 0) maxTorque = ctl->maxMotorTorque / static_cast<float>(driven);
    handBrakeTorque = ctl->maxBrakeTorque;
    if (engine::Rigidbody* body = myRigidBody.get()) centerOfMass = currentCenterOfMass = body->centerOfMass();
    maxSteerAngle = ctl->maxSteerAngle;
    // From m/s to km/h, the unit of currentSpeed: 10 becomes 36.
    maxReverseSpeed = ctl->maxSpeedReverse * 3.6f;
    if (gears.empty() && !wheelsForSpeedCalculation.empty()) {
      // Even speed bands up to the top speed, the pull falling from 1.5 to 1.
      const float r = std::max(wheelsForSpeedCalculation.front()->radius, 0.05f);
      const int count = std::max(ctl->gearCount, 1);
      for (int g = 1; g <= count; ++g) {
        const float kmh = maxSpeed * static_cast<float>(g) / static_cast<float>(count);
        const float share = count > 1 ? static_cast<float>(g - 1) / static_cast<float>(count - 1) : 1.0f;
        // The speed band's end as wheel rpm. With maxSpeed 120, four gears and a 0.35 m radius,
        // the first gear ends at 30 km/h, about 227 rpm, with multiplier 1.5; the fourth ends at
        // 120 km/h, about 909 rpm, with 1.0. A single gear gets 1.0.
        gears.push_back({kmh / 3.6f / (kTwoPi * r) * 60.0f, 1.5f - 0.5f * share});
      }
    }
  }
  if (enabled()) TakeOverController(true);

  // The skid sound gets its own source on a child object, so it moves with the car and can play
  // beside the engine sound.
  engine::GameObject* skid = engine::GameObject::Create("SkidSource");
  skid->transform()->SetParent(transform(), false);
  auto* src = skid->AddComponent<engine::AudioSource>();
  src->spatialBlend = 1;
  src->playOnAwake = false;
  if (engine::AudioSource* own = mySource.get()) {
    src->minDistance = own->minDistance;
    src->maxDistance = own->maxDistance;
  }
  skidSource = src;
}

// Before Start has filled the handles this does nothing; Start then takes the wheels itself.
void AICarDriver::OnEnable() {
  if (myRigidBody.get() || myAgentController.get()) TakeOverController(true);
}

void AICarDriver::OnDisable() {
  // A switched-off driver (a broken car) leaves the wheels to the controller,
  // which holds the car on its brakes instead of the last torque pulling on.
  TakeOverController(false);
}

void AICarDriver::Update() {
  const float dt = engine::Time::deltaTime();
  CalculateSpeed();
  EngineSound(dt);
  SirenLamps(dt);
}

// Averages the rpm of the wheels that still exist and takes the radius from the first of them.
// With no measuring wheels listed, the agent's velocity stands in and currentRPM is left alone.
void AICarDriver::CalculateSpeed() {
  if (wheelsForSpeedCalculation.empty()) {
    // The agent's velocity is in m/s; the caps are in km/h.
    if (const AgentController* agent = myAgentController.get()) currentSpeed = agent->velocity.magnitude() * 3.6f;
    return;
  }
  float sum = 0;
  int count = 0;
  for (const auto& h : wheelsForSpeedCalculation) {
    const engine::WheelCollider* w = h.get();
    if (!w) continue;
    if (count == 0) wheelRadius = w->radius;
    sum += w->rpm();
    ++count;
  }
  if (count == 0) return;  // no wheel left to measure: keep the last speed
  currentRPM = sum / static_cast<float>(count);
  // currentRPM keeps its sign, which PlayerWheel needs to tell rolling back from rolling forward;
  // the speed drops it. 400 rpm on a 0.35 m wheel is about 52.8, stored as 53 km/h.
  currentSpeed = RoundEven(std::fabs(currentRPM) * (kTwoPi * wheelRadius) * 60.0f / 1000.0f);
}

void AICarDriver::EngineSound(float dt) {
  engine::AudioSource* src = mySource.get();
  if (!src) return;
  // The speed in km/h at which a gear ends. An index outside the list gives 0, so the first gear's
  // band starts from standstill.
  auto band = [&](int gear) {
    if (gear < 0 || gear >= static_cast<int>(gears.size())) return 0.0f;
    return RoundEven(std::fabs(wheelRadius * 6.28f * gears[static_cast<size_t>(gear)].tillWhatRPM * 60.0f / 1000.0f));
  };
  const float upper = band(currentGear);
  const float lower = band(currentGear - 1);
  // Equal ends, as with no gears at all, would divide by zero below.
  if (lower == upper) return;
  // At a standstill the factor is unbounded: the pitch goes straight to the band's value.
  const float factor = currentSpeed > 0 ? dt * (maxSpeed / currentSpeed * 2) : 1.0f;
  // The target pitch runs from 1 at the bottom of the gear's band to 2 at its top: 45 km/h in a
  // band of 30 to 60 aims at 1.5. The slower the car, the larger the factor and the quicker the
  // pitch follows.
  float pitch = Mathf::Lerp(src->pitch, (currentSpeed - lower) / (upper - lower) + 1, std::isfinite(factor) ? factor : 1.0f);
  pitch = pitch < 0.85f ? 0.85f : pitch + 0.05f;
  src->pitch = Mathf::Clamp(std::fabs(pitch), -3.0f, 3.0f);
}

// Each time the timer passes SirenWait, exactly one lamp renderer is shown and the rest are
// hidden. Switching Siren off stops the cycle and leaves the lamps as they stand.
void AICarDriver::SirenLamps(float dt) {
  if (!Siren) return;
  if (SirenCnt <= SirenWait) {
    SirenCnt += dt;
    return;
  }
  SirenCnt = 0;
  // Counts up before showing, so with three lamps the order from the start is 1, 2, 0.
  if (++SirenAnime >= SirenLength) SirenAnime = 0;
  for (size_t i = 0; i < sirenMeshRender.size(); ++i)
    if (engine::MeshRenderer* r = sirenMeshRender[i].get()) r->SetEnabled(static_cast<int>(i) == SirenAnime);
}

void AICarDriver::FixedUpdate() { DriveStep(engine::Time::fixedDeltaTime()); }

// Tilt fills only the steering axis and the on-screen wheel fills neither; what is missing keeps
// the value last given through SetInputX and SetInputY.
void AICarDriver::PlayerControls() {
  switch (controlType) {
    case ControlTypes::Keyboard:
      inputAxis.x = engine::Input::GetAxis("Horizontal");
      inputAxis.y = engine::Input::GetAxis("Vertical");
      break;
    case ControlTypes::UI_Tap_and_Acc_Control:
      inputAxis.x = Mathf::Clamp(engine::Input::acceleration().x, -1.0f, 1.0f);
      break;
    case ControlTypes::UI_SteerWheel_BTNS:
      break;
  }
}

// Needs both a body and an agent, even for a player's car; without either, the wheels keep their
// last settings.
void AICarDriver::DriveStep(float dt) {
  engine::Rigidbody* body = myRigidBody.get();
  AgentController* agent = myAgentController.get();
  if (!body || !agent) return;
  if (controlledByPlayer) PlayerControls();

  const Vector3 v = body->velocity();
  // The factor 0.27 takes km/h roughly to m/s, so k reaches 1 just under top speed: at 32.4 m/s
  // for a maxSpeed of 120. The centre of mass shifts in proportion.
  const float k = maxSpeed > 0 ? Mathf::Clamp01(v.magnitude() / (maxSpeed * 0.27f)) : 0.0f;
  currentCenterOfMass = centerOfMass + Vector3{0, k * centerOfMassAdditiveY, 0};
  // Moving the centre of mass makes the physics rebuild its query tree, so the
  // body's follows in steps of kCenterOfMassStep, landing exactly at rest and at speed.
  const float off = (body->centerOfMass() - currentCenterOfMass).magnitude();
  if (off >= kCenterOfMassStep || (off > 0 && (k == 0 || k == 1))) body->SetCenterOfMass(currentCenterOfMass);
  // Presses the car down while it rises: at 2 m/s upward with a mass of 1000 and the default 0.15,
  // the force is 300.
  if (v.y > 0) body->AddForce(Vector3{0, -1, 0} * std::fabs(v.y * body->mass() * pressureOnClimbs));

  const engine::Transform* self = transform();
  const Vector3 wish = agent->steerVector.magnitude() > 1e-5f ? agent->steerVector.normalized() : Vector3{};
  // Kept unclamped, because SelfDrivingWheel compares the full angle with its braking limit.
  currentSteer = Vector3::SignedAngle(self->forward(), wish, self->up());

  float range = maxSteerAngle;
  // The steering range narrows with speed: 30 degrees becomes 15 at half of maxSpeed.
  if (speedRelativeSteer && maxSpeed > 0) range *= 1 - v.magnitude() / (maxSpeed * 0.277778f);
  // Above maxSpeed the range turns negative; the absolute value keeps the clamp's bounds in order.
  float wanted = Mathf::Clamp(currentSteer, -std::fabs(range), std::fabs(range));
  // A dead zone against twitching on straights: with 30 degrees and 0.15, wishes under 4.5 degrees
  // count as straight ahead.
  if (!controlledByPlayer && std::fabs(wanted) < maxSteerAngle * steerStabilityThreshold) wanted = 0;

  const bool reversing = controlledByPlayer ? isPlayerReversing : agent->reverseControl.reversing;
  float cap = maxSpeed;
  if (reversing) {
    cap = maxReverseSpeed;
    if (flipSteerOnReverse) wanted = -wanted;
  }

  bool reversedThisStep = false;
  for (WheelInfo& w : wheels) {
    engine::WheelCollider* col = w.wheelCol.get();
    if (!col) continue;
    const bool underCap = currentSpeed < cap;
    // Inside a zone both limits hold: with a limit of 40, a measured 41 km/h cuts the torque and
    // brakes. A target is required for player cars too.
    const bool mayDrive = engineOn && agent->target.get() &&
                          ((!limitSpeed && underCap) || (limitSpeed && currentSpeed <= limitedSpeed && underCap));
    if (w.isAMotorWheel) {
      if (!mayDrive) {
        col->motorTorque = 0;
        col->brakeTorque = handBrakeTorque;
      } else if (controlledByPlayer) {
        PlayerWheel(col, mayDrive, reversedThisStep);
      } else {
        SelfDrivingWheel(col, mayDrive);
      }
    }
    if (w.isASteeringWheel) {
      if (controlledByPlayer)
        col->steerAngle = range * inputAxis.x;
      else
        col->steerAngle = Mathf::LerpAngle(col->steerAngle, wanted, dt * steerResponsiveness);
    }
    ApplyLocalPositionToVisuals(col, w.wheelTrans.get());
  }
  // Stored after the loop, so every wheel of this step judged its brake flag by the previous
  // step's value.
  if (controlledByPlayer) isPlayerReversing = reversedThisStep;
  grounded = false;
  if (engine::GameObject* lights = rearLights.get(); lights && lights->activeSelf() != isBraking)
    lights->SetActive(isBraking);
}

// Pressing against the rolling direction brakes first; torque the other way comes only once the
// rounded rpm is no longer opposed. Rounding lets half a turn per minute or less count as
// standstill. No throttle at all means full hand-brake torque.
void AICarDriver::PlayerWheel(engine::WheelCollider* col, bool, bool& reversedThisStep) {
  const float r = RoundEven(currentRPM);
  const float y = inputAxis.y;
  bool brake = false;
  float torque = 0;
  if (y > 0) {
    if (r < 0)
      brake = true;
    else
      torque = y * GetCurrentTorque(col->rpm());
  } else if (y < 0) {
    if (r > 0) {
      brake = true;
    } else {
      // y is negative here, so the torque is too: -0.5 with multiplier 1.5 and maxTorque 200 gives
      // -150.
      torque = gears.empty() ? 0.0f : y * gears[0].maxTorqueMultiplier * maxTorque;
      reversedThisStep = true;
    }
  } else {
    brake = true;
  }
  if (engine::Input::GetButton("Jump")) brake = true;
  col->motorTorque = brake ? 0.0f : torque;
  col->brakeTorque = brake ? handBrakeTorque : 0.0f;
  // The brake flag, and with it the rear lights, is frozen while the player is reversing.
  if (brake && !isBraking && !isPlayerReversing) isBraking = true;
  if (!brake && isBraking && !isPlayerReversing) isBraking = false;
}

// Relies on DriveStep having checked that the agent exists.
void AICarDriver::SelfDrivingWheel(engine::WheelCollider* col, bool) {
  const AgentController* agent = myAgentController.get();
  const float a = std::fabs(currentSteer);
  if (agent->reverseControl.reversing) {
    isBraking = true;
    // A wheel still pulling forward gets one braking step with its torque cleared; the next step
    // applies reverse torque.
    if (col->motorTorque > 0) {
      col->brakeTorque = handBrakeTorque;
      col->motorTorque = 0;
    } else if (!gears.empty()) {
      col->motorTorque = -(maxTorque * gears[0].maxTorqueMultiplier);
      // Backing out with the target ahead: the reverse torque alone, no brake
      // holding the car in place against it.
      col->brakeTorque = 0;
    }
    return;
  }
  // With sensitivity 0.75 the limit is 112.5 degrees: the car brakes when its wish points further
  // behind than that and the agent has didHit set. Sensitivity 1 lowers the limit to 90; 0 raises
  // it to 180, which no angle exceeds.
  if (a > (1 - brakeSenstivity) * 90 + 90 && agent->didHit) {
    isBraking = true;
    col->motorTorque = 0;
    col->brakeTorque = handBrakeTorque;
    return;
  }
  isBraking = false;
  col->motorTorque = GetCurrentTorque(col->rpm());
  col->brakeTorque = 0;
}

// Set again on every stay call, so leaving one of two overlapping zones lifts the limit only until
// the other reports next.
void AICarDriver::OnTriggerStay(engine::Collider* other) {
  if (!other) return;
  if (const auto* zone = other->GetComponent<LimitedSpeedZone>()) {
    limitSpeed = true;
    limitedSpeed = zone->maxSpeed;
  }
}

void AICarDriver::OnTriggerExit(engine::Collider* other) {
  if (other && other->GetComponent<LimitedSpeedZone>()) limitSpeed = false;
}

void AICarDriver::OnCollisionEnter(const engine::Collision& c) {
  const engine::GameObject* tmpl = spark.get();
  if (!tmpl) return;
  // Each spark is its own short effect: it goes after a few seconds.
  for (const auto& contact : c.contacts) Destroy(engine::Instantiate(tmpl, contact.point, engine::Quaternion::identity()), 3.0f);
}

}  // namespace game
