#pragma once
// A car's health: smoke below a third of it, fire below a tenth, and at zero
// the wreck (the driver thrown out, the car's driving parts off, a town car
// hidden a while later). Damage to a car no camera sees is dropped.
#include "engine/core/GameObject.h"
#include "packages/controller/Health.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class AgentController;
class IsRendered;

class CarHealth : public packages::controller::Health {
 public:
  // Seconds a wrecked patrol car, and another town car, stays before it is hidden.
  static constexpr float kPatrolHideDelay = 30.0f;
  static constexpr float kCarHideDelay = 60.0f;

  // Damage effects and the wreck; off, damage only lowers health.
  bool DamagedEffectON = true;
  engine::Handle<engine::ParticleSystem> DamagedSmoke;
  engine::Handle<engine::ParticleSystem> DamagedFire;
  engine::Handle<engine::ParticleSystem> BrokenFire;
  // The patrol car's steering agent, found at creation.
  engine::Handle<AgentController> m_AgentController;
  engine::Handle<IsRendered> m_IsRender;

  void Awake() override;

  using Health::Damage;
  void Damage(float amount, const engine::Vector3& position, const engine::Vector3& force, float radius,
              engine::GameObject* attacker, engine::GameObject* hitGameObject) override;
  // Also puts out the effects the new health no longer calls for and clears the wreck.
  void Heal(float amount) override;

  void HideCar();
  void HideAIPatoCar();
  bool wrecked() const { return DamagedEffectON && currentHealth() <= 0.0f; }
  // Seen by a camera; a car without a visibility marker counts as seen.
  bool OnScreen() const;

  static void RegisterMethods(engine::MethodTable& m);
  // The health of a car that is not wrecked, on the object or above it; null when none.
  static CarHealth* LivingOf(engine::GameObject* part);

 private:
  void Wreck(engine::GameObject* attacker);
  void ThrowOutDriver(engine::GameObject* driver);
};

}  // namespace game
