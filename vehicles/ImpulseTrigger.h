#pragma once
// A hit volume carried by a car (the fire engine's water jet): a person it
// touches is knocked off a segway and hurt with a strong push, blamed on the
// car's driver; with no driver to blame the person is thrown as a ragdoll.
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class ImpulseTrigger : public engine::Behaviour {
 public:
  bool isCar = false;
  engine::Handle<engine::GameObject> Attacker;  // the driver of the car carrying the volume
  engine::Vector3 power{300, 300, 300};          // force handed to the damage
  engine::Vector3 apos;                          // centre of the last push
  float DamageAmount = 0.01f;                    // damage per touch

  static constexpr float kDamageRadius = 20;
  static constexpr float kRagdollSeconds = 5;
  static constexpr float kExplosionImpact = 400;
  static constexpr float kExplosionRadius = 10;

  void OnTriggerEnter(engine::Collider* other) override;
  // A hit spark from the effect pool at `position`.
  void AttackSparkMake(const engine::Vector3& position);
};

}  // namespace game
