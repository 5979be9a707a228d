/*
 * Deals wrecking damage to a living car that collides with this object, with the object's own
 * position as the source and no push.
 */
#include "vehicles/CarWaterCollider.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "vehicles/CarHealth.h"

namespace game {

void CarWaterCollider::OnCollisionEnter(const engine::Collision& c) {
  if (!c.collider || !c.collider->gameObject()->CompareTag("Car")) return;
  if (CarHealth* health = CarHealth::LivingOf(c.collider->gameObject()))
    health->Damage(kWreckDamage, transform()->position(), engine::Vector3::zero());
}

}  // namespace game
