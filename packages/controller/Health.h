#pragma once
// Health and shield of a body or an object. Damage goes in through Damage, the
// guarded entry, which hands the hit to the virtual DamageLocal. Events raised on
// the object (argument types as listed; raise and listen with exactly these):
//   "OnHealthDamageDetails"      (float amount, Vector3 position, Vector3 force, GameObject* attacker)
//   "OnHealthAmountChange"       (float currentHealth)
//   "OnHealthShieldAmountChange" (float currentShield)
//   "OnDeath"                    ()
//   "OnDeathDetails"             (Vector3 force, Vector3 position, GameObject* attacker)
// and it listens to "OnRespawn" () on the object to fill up again.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/Fresh.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Scheduler.h"

namespace engine {
class Rigidbody;
}

namespace packages::controller {

class Health : public engine::Behaviour {
 public:
  // Hits on this part of the body count `m_Multiplier` times (head shots).
  struct DamageMultiplier {
    engine::Handle<engine::GameObject> m_GameObject;
    float m_Multiplier = 1.0f;
  };

  float m_MaxHealth = 100.0f;
  float m_MaxShield = 0.0f;
  // Shield regeneration: after the wait following the last hit, the shield grows by
  // the amount every interval until full.
  float m_ShieldRegenerativeInitialWait = 2.0f;
  float m_ShieldRegenerativeAmount = 2.0f;
  float m_ShieldRegenerativeWait = 0.1f;

  bool m_Invincible = false;
  // Invulnerable: every hit deals 0, yet still pushes and raises its events.
  bool m_Muteki = false;
  void Muteki(bool value) { m_Muteki = value; }
  // Seconds after each spawn during which hits are ignored.
  float m_TimeInvincibleAfterSpawn = 0.0f;

  std::vector<DamageMultiplier> m_DamageMultipliers;

  // Death: templates spawned at the body, objects removed, the layer taken, and
  // the object deactivated after the delay when m_DeactivateOnDeath is set.
  std::vector<engine::Handle<engine::GameObject>> m_SpawnedObjectsOnDeath;
  std::vector<engine::Handle<engine::GameObject>> m_DestroyedObjectsOnDeath;
  int m_DeathLayer = -1;  // -1 keeps the layer
  bool m_DeactivateOnDeath = false;
  float m_DeactivateOnDeathDelay = 0.0f;

  engine::Handle<engine::Rigidbody> m_Rigidbody;

  void Awake() override;
  void OnDestroy() override;

  float currentHealth() const { return m_CurrentHealth; }
  float currentShield() const { return m_CurrentShield; }
  // Clamped to 0..max; each raises its change event.
  void SetCurrentHealth(float value);
  void SetCurrentShield(float value);
  bool IsAlive() const;

  // The damage entry. Ignored while invincible, when health and shield are both
  // spent, or within the after-spawn window; otherwise DamageLocal.
  void Damage(float amount, const engine::Vector3& position, const engine::Vector3& force,
              engine::GameObject* attacker = nullptr, engine::GameObject* hitGameObject = nullptr) {
    Damage(amount, position, force, 0.0f, attacker, hitGameObject);
  }
  virtual void Damage(float amount, const engine::Vector3& position, const engine::Vector3& force, float radius,
                      engine::GameObject* attacker, engine::GameObject* hitGameObject);

  // One hit: multiplier, shield then health, push, "OnHealthDamageDetails", then
  // regeneration or death. Overriders can reuse the steps below.
  virtual void DamageLocal(float amount, const engine::Vector3& position, const engine::Vector3& force,
                           float radius, engine::GameObject* attacker, engine::GameObject* hitGameObject);

  virtual void Die(const engine::Vector3& position, const engine::Vector3& force, engine::GameObject* attacker);
  virtual void Heal(float amount);

  // Full health and shield again, the after-spawn window starts (on "OnRespawn").
  virtual void OnRespawn();

  // Seconds of game time at the last spawn.
  float spawnTime() const { return m_SpawnTime; }
  bool isRegeneratingShield() const { return Scheduler::IsPending(m_ShieldRegenerativeEvent.value); }

 protected:
  // Steps of DamageLocal.
  float ApplyDamageMultiplier(float amount, float radius, engine::GameObject* hitGameObject) const;
  // Takes the amount off the shield first, then off the health; returns what
  // reached the health.
  float ApplyToShieldAndHealth(float amount);
  // Pushes a dynamic body: at the point with radius 0, else as an explosion.
  void ApplyForce(const engine::Vector3& position, const engine::Vector3& force, float radius);
  void ScheduleShieldRegeneration();
  void CancelShieldRegeneration();

 private:
  void RegenerateShield();
  void DeactivateAfterDeath();

  float m_CurrentHealth = 0.0f;
  float m_CurrentShield = 0.0f;
  float m_SpawnTime = 0.0f;
  int m_AliveLayer = 0;
  engine::detail::Fresh<ScheduledEvent> m_ShieldRegenerativeEvent;
  engine::detail::Fresh<ScheduledEvent> m_DeactivateEvent;
  engine::detail::Fresh<EventHandler::Token> m_RespawnToken;
};

}  // namespace packages::controller
