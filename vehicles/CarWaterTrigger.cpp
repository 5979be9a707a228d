/*
 * Deals wrecking damage to a living car that enters this volume, with no push added to the hit.
 */
#include "vehicles/CarWaterTrigger.h"

#include "engine/physics/Collider.h"
#include "vehicles/CarHealth.h"

namespace game {

void CarWaterTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Car")) return;
  if (CarHealth* health = CarHealth::LivingOf(other->gameObject()))
    health->Damage(kWreckDamage, transform()->position(), engine::Vector3::zero());
}

}  // namespace game
