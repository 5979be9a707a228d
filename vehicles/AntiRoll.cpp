/*
 * Each physics step compares the two wheels' suspension travel and applies opposite forces to the
 * body at the grounded wheels, resisting roll.
 */
#include "vehicles/AntiRoll.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace game {

float AntiRoll::Travel(const engine::WheelCollider& wheel) {
  engine::WheelHit hit;
  if (!wheel.GetGroundHit(hit) || wheel.suspensionDistance <= 0) return 1.0f;
  // Radius 0.4, suspension 0.2 and a contact 0.5 below the wheel's origin give (0.5 - 0.4) / 0.2 =
  // 0.5.
  const float y = wheel.transform()->InverseTransformPoint(hit.point).y;
  return (-y - wheel.radius) / wheel.suspensionDistance;
}

void AntiRoll::Start() { myRigidbody = GetComponent<engine::Rigidbody>(); }

void AntiRoll::FixedUpdate() {
  auto* body = myRigidbody.get();
  auto* l = WheelL.get();
  auto* r = WheelR.get();
  if (!body || !l || !r) return;
  const bool groundL = l->isGrounded(), groundR = r->isGrounded();
  // Travels 1 and 0.5 give 2500: left pushed down, right up.
  const float force = Force(Travel(*l), Travel(*r));
  if (groundL) body->AddForceAtPosition(l->transform()->up() * -force, l->transform()->position());
  if (groundR) body->AddForceAtPosition(r->transform()->up() * force, r->transform()->position());
}

}  // namespace game
