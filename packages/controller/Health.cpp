/*
 * Keeps an object's health and shield and carries a hit from the guard checks to regeneration or
 * death. Damage filters, DamageLocal applies the steps in order, and the two setters clamp the
 * values and raise the change events. Two timers, one for shield regeneration and one for
 * deactivation, are held as handles so that a hit, a death, a respawn or destruction can cancel
 * them. OnRespawn resets what death changed on the object itself.
 */
#include "packages/controller/Health.h"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/ObjectPool.h"

namespace packages::controller {
namespace {

// The smallest positive normal float, so in practice a value counts as spent when it has reached
// zero.
constexpr float kEpsilon = std::numeric_limits<float>::min();

}  // namespace

void Health::Awake() {
  if (!m_Rigidbody.get()) m_Rigidbody = GetComponent<engine::Rigidbody>();
  m_CurrentHealth = std::max(0.0f, m_MaxHealth);
  m_CurrentShield = std::max(0.0f, m_MaxShield);
  m_SpawnTime = engine::Time::time();
  m_AliveLayer = gameObject()->layer();
  m_RespawnToken.value = EventHandler::RegisterEvent(gameObject(), "OnRespawn", [this] { OnRespawn(); });
}

// The handler and the scheduled calls capture this, so they must not outlive the component.
void Health::OnDestroy() {
  EventHandler::UnregisterEvent(m_RespawnToken.value);
  Scheduler::Cancel(m_ShieldRegenerativeEvent.value);
  Scheduler::Cancel(m_DeactivateEvent.value);
}

void Health::SetCurrentHealth(float value) {
  // The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow.
  // The event is raised even when the value did not change.
  m_CurrentHealth = std::clamp(value, 0.0f, std::max(0.0f, m_MaxHealth));
  EventHandler::ExecuteEvent<float>(gameObject(), "OnHealthAmountChange", m_CurrentHealth);
}

void Health::SetCurrentShield(float value) {
  m_CurrentShield = std::clamp(value, 0.0f, std::max(0.0f, m_MaxShield));
  EventHandler::ExecuteEvent<float>(gameObject(), "OnHealthShieldAmountChange", m_CurrentShield);
}

bool Health::IsAlive() const { return m_CurrentHealth > kEpsilon || m_CurrentShield > kEpsilon; }

void Health::Damage(float amount, const engine::Vector3& position, const engine::Vector3& force, float radius,
                    engine::GameObject* attacker, engine::GameObject* hitGameObject) {
  if (m_Invincible) return;
  if (m_CurrentHealth <= kEpsilon && m_CurrentShield <= kEpsilon) return;
  // With a spawn at 10 s and a window of 3 s, a hit at 12.9 s is ignored and one at 13 s counts.
  if (engine::Time::time() - m_SpawnTime < m_TimeInvincibleAfterSpawn) return;
  DamageLocal(amount, position, force, radius, attacker, hitGameObject);
}

void Health::DamageLocal(float amount, const engine::Vector3& position, const engine::Vector3& force, float radius,
                         engine::GameObject* attacker, engine::GameObject* hitGameObject) {
  amount = ApplyDamageMultiplier(amount, radius, hitGameObject);
  if (m_Muteki) amount = 0.0f;
  // The health and shield change events are raised in here, so listeners get them before
  // "OnHealthDamageDetails".
  const float afterShield = ApplyToShieldAndHealth(amount);
  ApplyForce(position, force, radius);
  EventHandler::ExecuteEvent<float, engine::Vector3, engine::Vector3, engine::GameObject*>(
      gameObject(), "OnHealthDamageDetails", afterShield, position, force, attacker);
  // Every hit that gets this far restarts the wait, even one that dealt 0.
  CancelShieldRegeneration();
  if (IsAlive()) {
    if (m_MaxShield > 0.0f) ScheduleShieldRegeneration();
  } else {
    Die(position, force, attacker);
  }
}

float Health::ApplyDamageMultiplier(float amount, float radius, engine::GameObject* hitGameObject) const {
  // A hit with a radius is an explosion and is not aimed at a body part, so it gets no multiplier.
  if (radius != 0.0f || !hitGameObject) return amount;
  // The first matching entry wins; a duplicate further down has no effect. A hit of 25 on a part
  // with multiplier 2 gives 50.
  for (const auto& m : m_DamageMultipliers)
    if (m.m_GameObject.get() == hitGameObject) return amount * m.m_Multiplier;
  return amount;
}

float Health::ApplyToShieldAndHealth(float amount) {
  // Zero or negative damage leaves both values alone, so a negative amount cannot heal.
  if (amount <= 0.0f) return 0.0f;
  if (m_CurrentShield > 0.0f) {
    const float taken = std::min(amount, m_CurrentShield);
    amount -= taken;
    SetCurrentShield(m_CurrentShield - taken);
  }
  if (amount > 0.0f && m_CurrentHealth > 0.0f) SetCurrentHealth(m_CurrentHealth - std::min(amount, m_CurrentHealth));
  // What the shield let through, not capped at the health left: a hit of 60 on shield 30 and
  // health 20 empties both and returns 30. A hit the shield absorbs whole returns 0.
  return amount;
}

void Health::ApplyForce(const engine::Vector3& position, const engine::Vector3& force, float radius) {
  if (!m_Rigidbody.get()) m_Rigidbody = GetComponent<engine::Rigidbody>();
  engine::Rigidbody* rb = m_Rigidbody.get();
  if (!rb || rb->isKinematic() || force.sqrMagnitude() == 0.0f) return;
  // A hit is over in an instant: the push is an impulse.
  if (radius == 0.0f)
    rb->AddForceAtPosition(force, position, engine::ForceMode::Impulse);
  else
    rb->AddExplosionForce(force.magnitude(), position, radius, 0.0f, engine::ForceMode::Impulse);
}

void Health::ScheduleShieldRegeneration() {
  // Cancelling first keeps a single timer pending, so two chains of regeneration never run side by
  // side.
  Scheduler::Cancel(m_ShieldRegenerativeEvent.value);
  m_ShieldRegenerativeEvent.value =
      Scheduler::Schedule(m_ShieldRegenerativeInitialWait, [this] { RegenerateShield(); }, this);
}

void Health::CancelShieldRegeneration() { Scheduler::Cancel(m_ShieldRegenerativeEvent.value); }

void Health::RegenerateShield() {
  // This event has fired, so its handle is dropped before a new one may be stored.
  m_ShieldRegenerativeEvent.value = {};
  if (!IsAlive() || m_CurrentShield >= m_MaxShield) return;
  SetCurrentShield(std::min(m_MaxShield, m_CurrentShield + std::max(0.0f, m_ShieldRegenerativeAmount)));
  // Each step schedules the next until the shield is full. With the default settings and a maximum
  // of 50, an empty shield needs 25 steps: the first 2 s after the hit, the last about 4.4 s after
  // it.
  if (m_CurrentShield < m_MaxShield && m_ShieldRegenerativeAmount > 0.0f)
    m_ShieldRegenerativeEvent.value =
        Scheduler::Schedule(std::max(0.0f, m_ShieldRegenerativeWait), [this] { RegenerateShield(); }, this);
}

void Health::Die(const engine::Vector3& position, const engine::Vector3& force, engine::GameObject* attacker) {
  CancelShieldRegeneration();
  EventHandler::ExecuteEvent(gameObject(), "OnDeath");
  // Force comes before position here, the reverse of this method's parameters. Both are Vector3,
  // so a swap would still compile.
  EventHandler::ExecuteEvent<engine::Vector3, engine::Vector3, engine::GameObject*>(gameObject(), "OnDeathDetails",
                                                                                    force, position, attacker);
  engine::Transform* t = transform();
  for (auto& h : m_SpawnedObjectsOnDeath)
    if (engine::GameObject* tmpl = h.get()) ObjectPool::Instantiate(tmpl, t->position(), t->rotation());
  for (auto& h : m_DestroyedObjectsOnDeath)
    if (engine::GameObject* go = h.get()) ObjectPool::Destroy(go);
  if (m_DeathLayer >= 0 && m_DeathLayer < 32) {
    // Taken again at death because the layer may have changed since Awake; OnRespawn puts this one
    // back.
    m_AliveLayer = gameObject()->layer();
    gameObject()->SetLayer(m_DeathLayer);
  }
  if (m_DeactivateOnDeath) {
    Scheduler::Cancel(m_DeactivateEvent.value);
    m_DeactivateEvent.value = Scheduler::Schedule(m_DeactivateOnDeathDelay, [this] { DeactivateAfterDeath(); }, this);
  }
}

void Health::DeactivateAfterDeath() {
  m_DeactivateEvent.value = {};
  // Heal or SetCurrentHealth can bring the object back without cancelling the timer, so life is
  // checked again when it fires.
  if (!IsAlive()) gameObject()->SetActive(false);
}

void Health::Heal(float amount) {
  if (amount <= 0.0f) return;
  SetCurrentHealth(m_CurrentHealth + amount);
}

void Health::OnRespawn() {
  CancelShieldRegeneration();
  // A deactivation still pending from the last death would otherwise remain scheduled into the new
  // life.
  Scheduler::Cancel(m_DeactivateEvent.value);
  if (m_DeathLayer >= 0 && m_DeathLayer < 32) gameObject()->SetLayer(m_AliveLayer);
  m_SpawnTime = engine::Time::time();
  SetCurrentHealth(m_MaxHealth);
  SetCurrentShield(m_MaxShield);
}

}  // namespace packages::controller
