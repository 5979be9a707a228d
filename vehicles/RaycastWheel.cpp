/*
 * Holds a car up on rays cast down from its wheels at each physics step. Both wheel types find
 * their body in Awake, cast through RaycastGround, push the body according to how far the ray got,
 * and move the optional mesh to match. RaycastWheel also carries slip, friction in use and rolling
 * speed from one step to the next, so its forces depend on the step before.
 */
#include "vehicles/RaycastWheel.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Layers.h"
#include "engine/math/Mathf.h"
#include "engine/core/Time.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

bool RaycastGround(const engine::Transform* car, const Vector3& origin, const Vector3& dir, float length,
                   engine::RaycastHit& hit) {
  for (const engine::RaycastHit& h : engine::Physics::RaycastAll(origin, dir, length, engine::kDefaultRaycastLayers,
                                                                 engine::QueryTriggerInteraction::Ignore)) {
    const engine::Transform* t = h.collider ? h.collider->transform() : nullptr;
    // The ray starts at the wheel and may meet the car's own colliders first, so these are passed
    // over instead of ending the search. With a null car no hit is skipped.
    if (car && t && t->IsChildOf(car)) continue;
    hit = h;
    return true;
  }
  return false;
}

namespace {

// The car's body: the nearest rigid body up the hierarchy.
engine::Rigidbody* CarBody(engine::Transform* t) { return t->gameObject()->GetComponentInParent<engine::Rigidbody>(); }
const engine::Transform* CarOf(const engine::Rigidbody* body) { return body ? body->transform() : nullptr; }

}  // namespace

void RaycastWheelSimple::Awake() {
  circumference = 2 * Mathf::PI * radius;
  parent = CarBody(transform());
}

Vector3 RaycastWheelSimple::LocalForce(float distance, const Vector3& p) const {
  // 0 with the ray at full length, 1 at distance 0. With the defaults a hit at 0.9 gives 1 - 0.9 /
  // 1.2 = 0.25, a spring force of 25.
  const float compression = 1 - distance / (maxSuspension + radius);
  // The sideways term holds against the slide (unit grip).
  return {-p.x, compression * spring - p.y * damper, 0};
}

void RaycastWheelSimple::FixedUpdate() {
  grounded = false;
  engine::Transform* t = transform();
  const Vector3 pos = t->position();
  const Vector3 down = -t->up();
  engine::RaycastHit hit;
  auto* body = parent.get();
  if (RaycastGround(CarOf(body), pos, down, radius + maxSuspension, hit)) {
    grounded = true;
    if (body) {
      // The contact velocity goes into the wheel's frame so that x is slide and y is suspension
      // travel; the force is turned back to world space.
      const Vector3 p = t->InverseTransformDirection(body->GetPointVelocity(hit.point));
      body->AddForceAtPosition(t->TransformDirection(LocalForce(hit.distance, p)), hit.point);
    }
    // Puts the wheel's rim on the ground: a hit at 1.1 with radius 1 sets the mesh 0.1 below the
    // mount.
    if (auto* g = graphic.get()) g->SetPosition(pos + down * (hit.distance - radius));
  } else if (auto* g = graphic.get()) {
    g->SetPosition(pos + down * maxSuspension);
  }
}

void RaycastWheel::Awake() { parent = CarBody(transform()); }

void RaycastWheel::Start() { wheelCircumference = 2 * Mathf::PI * wheelRadius; }

void RaycastWheel::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  engine::Transform* t = transform();
  const Vector3 pos = t->position();
  const Vector3 down = -t->up();
  auto* body = parent.get();
  engine::RaycastHit hit;
  // Without a body this wheel counts as not grounded, which also guards the uses of body below.
  grounded = body && RaycastGround(CarOf(body), pos, down, suspensionRange + wheelRadius, hit);
  if (grounded) {
    const Vector3 p = t->InverseTransformDirection(body->GetPointVelocity(hit.point));
    const float c = 1 - hit.distance / (suspensionRange + wheelRadius);
    const Vector3 up = t->up(), fwd = t->forward(), right = t->right();
    const Vector3 spring = up * (c * suspensionForce);
    const Vector3 damper = up * (p.y * -suspensionDamp);
    // Friction against the slip, falling off as the tyre slips.
    auto friction = [&](float grip, float slipGrip, float slip, float& used) {
      // Squaring makes the slip's sign irrelevant and keeps small slips mild: grip 10, slip grip 4
      // and slip 0.5 give 8.5. The slip is the previous step's, since the new one is computed from
      // the force this friction yields.
      float f = Mathf::Lerp(grip, slipGrip, slip * slip);
      // At factor 0 the load does not matter; at 1 friction scales fully with compression.
      f = Mathf::Lerp(f, c * f, compressionFrictionFactor);
      // With 1 s smoothing and 0.02 s steps, friction moves 2% of the way per step, starting from
      // 0. The check also avoids dividing by zero.
      if (frictionSmoothing > 0) f = Mathf::Lerp(used, f, dt / frictionSmoothing);
      used = f;
      return f;
    };
    const float difference = p.z - speed;
    const Vector3 forwardForce =
        fwd * (-difference * friction(forwardFriction, forwardSlipFriction, forwardSlip, usedForwardFriction));
    // Stiffness factor 0 measures slip by force, 1 by speed difference. Both slip divisors must be
    // nonzero.
    forwardSlip = Mathf::Lerp(forwardForce.magnitude() / forwardSlipForce, difference / forwardSlipVelocity,
                              forwardStiffnessFactor);
    const float s = p.x;
    const Vector3 sideForce =
        right * (-s * friction(sidewaysFriction, sidewaysSlipFriction, sideSlip, usedSideFriction));
    sideSlip = Mathf::Lerp(sideForce.magnitude() / sidewaysSlipForce, s / sidewaysSlipVelocity,
                           sidewaysStiffnessFactor);
    const Vector3 sideDamper = right * (s * -sidewaysDamp);
    // The forward force holds against the slip: a wheel rolling slower than the
    // ground brakes, one spinning faster drives.
    body->AddForceAtPosition(spring + damper + forwardForce + sideForce + sideDamper, pos);
    if (auto* g = graphic.get()) g->SetPosition(pos + down * (hit.distance - wheelRadius));
  } else if (auto* g = graphic.get()) {
    g->SetPosition(pos + down * suspensionRange);
  }
  // A free wheel rolls with the body along its own forward (backwards when
  // reversing); a driven one keeps the speed its driver gives it.
  if (body && !driven) speed = Vector3::Dot(body->velocity(), t->forward());
  if (wheelCircumference > 0) {
    // Speed over circumference is turns per second: one turn per second adds 7.2 degrees in 0.02
    // s. The remainder keeps its sign, so reversing spins the mesh backwards, and the wheel goes
    // on turning in the air.
    spinAngle = std::fmod(spinAngle + dt * (speed / wheelCircumference) * 360.0f, 360.0f);
    if (auto* g = graphic.get()) {
      const Vector3 e = g->localEulerAngles();
      g->SetLocalEulerAngles({spinAngle, e.y, e.z});
    }
  }
}

}  // namespace game
