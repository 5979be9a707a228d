#pragma once
// A sushi plate on the counter: the seated player may eat from it.
#include "engine/core/Component.h"

namespace game {

class SusiEatTrigger : public engine::Behaviour {
 public:
  enum class Type : int { Tokujou = 0, Jou = 1, Nami = 2, WasabiYamamori = 3, WasabiGunkan = 4, SakanaHone = 5 };
  // GenericAction kind this plate offers.
  static constexpr int EatSushi = 5;

  Type type = Type::Nami;
  engine::Handle<engine::GameObject> SushiObj;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
