#pragma once
// A shop's health: the first hit on the shop turns its clerks against whoever
// dealt it. The shop itself takes no damage.
#include <vector>

#include "packages/controller/Health.h"

namespace game {

class ShopDestroyTrigger : public packages::controller::Health {
 public:
  std::vector<engine::Handle<engine::GameObject>> Clerk;

  using Health::Damage;
  void Damage(float amount, const engine::Vector3& position, const engine::Vector3& force, float radius,
              engine::GameObject* attacker, engine::GameObject* hitGameObject) override;
};

}  // namespace game
