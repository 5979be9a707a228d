#pragma once
// A hit volume inside a car: people it touches are knocked off a segway and
// hurt with a hard push away from the driver, or, with nobody driving, thrown
// down as ragdolls.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "packages/controller/Interactable.h"

namespace engine {
class Collider;
}

namespace game {

class ImpulseTrigger : public engine::Behaviour {
 public:
  bool isCar = false;
  // Who is blamed for the hit: the driver of the car that carries the volume.
  engine::Handle<engine::GameObject> Attacker;
  engine::Vector3 power{300, 300, 300};
  // Centre of the last push.
  engine::Vector3 apos;
  float DamageAmount = 0.01f;
  static constexpr float kDamageRadius = 20.0f;
  static constexpr float kRagdollSeconds = 5.0f;
  static constexpr float kExplosionImpact = 400.0f;
  static constexpr float kExplosionRadius = 10.0f;
  // Below this speed (m/s) the car carrying the volume throws nobody: people
  // brushing past a parked or waiting car are left standing.
  static constexpr float kMinThrowSpeed = 1.0f;
  // A car body's volume throws only while the car moves; a jet of water
  // (the fire engine's) throws whether the car moves or not.
  bool onlyWhileMoving = true;

  void OnTriggerEnter(engine::Collider* other) override;
  // The body of a collider the volume throws, or null.
  static engine::GameObject* Target(const engine::Collider* other);
  void Push(engine::GameObject* body);
  // A hit spark from the effect pool at `position`.
  void AttackSparkMake(const engine::Vector3& position);
  // How fast the volume's car moves; a volume on no rigid body counts as moving.
  float CarSpeed() const;
};

// The electric chair's switch: always ready to be used, and using it does nothing.
class DenkiIsuSwitchInteractive : public packages::controller::Interactable {
 public:
  bool IsInteractionReady() const override { return true; }
  void Interact() override {}
};

}  // namespace game
