/*
 * Adds health loss and position rescue to the packaged car controller. PositionBU ties the guard
 * together: Start seeds it, and BugCheck, run on accepted contacts, either refreshes it or returns
 * the car to it.
 */
#include "vehicles/VehicleController.h"

#include <cmath>

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/CarHealth.h"
#include "visibility/IsRendered.h"
#include "engine/core/Debug.h"

namespace game {

using engine::Vector3;

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void StopBody(engine::Rigidbody* rb) {
  if (!rb) return;
  rb->SetVelocity(Vector3::zero());
  rb->SetAngularVelocity(Vector3::zero());
  rb->ResetInertiaTensor();
}

}  // namespace

void VehicleController::OnSetupDone() {
  if (!m_CarHealth) m_CarHealth = GetComponent<CarHealth>();
  // The search includes inactive children.
  if (!m_IsRender) m_IsRender = GetComponentInChildren<IsRendered>(true);
}

void VehicleController::Start() {
  // A car is placed after it is made: its first valid position is where it starts.
  const Vector3 p = transform()->position();
  if (Finite(p)) PositionBU = p;
}

bool VehicleController::OnScreen() const {
  const IsRendered* seen = m_IsRender.get();
  // Without a marker the car counts as seen, so its visuals are not switched off for good.
  return !seen || seen->isRendered;
}

void VehicleController::Update() {
  packages::vehicle::VehicleController::Update();
  engine::Transform* t = transform();
  const Vector3 p = t->position();
  // A NaN height fails this comparison, so such a car is left to BugCheck.
  if (p.y < kFallHeight) {
    t->SetPosition({p.x, kRescueHeight, p.z});
    StopBody(rb());
  }
}

bool VehicleController::FilterContact(const engine::Collision& c) {
  // One contact with a NaN normal rejects the whole collision, before the position guard runs.
  for (const auto& contact : c.contacts)
    if (std::isnan(contact.normal.x)) return false;
  BugCheck(kContactCheck);
  return true;
}

void VehicleController::BugCheck(int code) {
  engine::Transform* t = transform();
  const Vector3 p = t->position();
  if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) {
    t->SetPosition(PositionBU);
    // The body would carry the invalid motion straight back.
    const engine::Quaternion r = t->rotation();
    if (std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.z) || std::isnan(r.w)) t->SetRotation(engine::Quaternion::identity());
    StopBody(rb());
    engine::Debug::Log("IsNAN " + std::to_string(code) + " " + gameObject()->name);
    return;
  }
  // Reached only past the NaN test, so a bad position never replaces the good one.
  PositionBU = p;
}

void VehicleController::OnImpact() {
  packages::vehicle::VehicleController::OnImpact();
  // Three counted impacts cost 15 health; a car without the health component takes none.
  if (CarHealth* health = m_CarHealth.get())
    health->Damage(kDamagePerImpact * static_cast<float>(impactCount()), transform()->position(), Vector3::zero(),
                   nullptr, nullptr);
}

}  // namespace game
