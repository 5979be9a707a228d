/*
 * Turns toward a target and, when cooldown, angle and range all allow, damages the target's Health
 * directly, without a ray or projectile.
 */
#include "packages/controller/SimpleTurret.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "packages/controller/Health.h"

namespace packages::controller {

void SimpleTurret::Attack(engine::Transform* target) {
  m_Target = target;
  // The first shot comes no sooner than one full interval after the order.
  m_Cooldown = fireInterval;
}

void SimpleTurret::Update() {
  engine::Transform* t = m_Target.get();
  if (!t) return;
  engine::Transform* self = transform();
  const engine::Vector3 to = t->position() - self->position();
  if (to.sqrMagnitude() < 1e-6f) return;
  const engine::Quaternion want = engine::Quaternion::LookRotation(to.normalized());
  const float dt = engine::Time::deltaTime();
  self->SetRotation(engine::Quaternion::RotateTowards(self->rotation(), want, rotationSpeed * dt));
  // Runs on while the turret is still turning, so a shot follows as soon as the target is within
  // angle and range.
  m_Cooldown -= dt;
  if (m_Cooldown > 0) return;
  if (engine::Vector3::Angle(self->forward(), to) > fireAngle || to.sqrMagnitude() > range * range) return;
  m_Cooldown = fireInterval;
  // Counts shots at targets without Health too.
  ++m_Shots;
  if (auto* h = t->gameObject()->GetComponent<Health>())
    h->Damage(damage, t->position(), to.normalized(), gameObject(), t->gameObject());
}

}  // namespace packages::controller
