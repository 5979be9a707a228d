#pragma once
// A pickup volume: money, an item or a shoulder bag.
#include "engine/core/Component.h"
#include "places/ItemSub.h"

namespace game {

class ItemGetTrigger : public engine::Behaviour {
 public:
  bool ON = true;
  ItemSub::Type type = ItemSub::Type::None;
  int amount = 0;
  bool TagPlayer = true;
  bool TagCharacter1 = false;
  bool TagEnemy = false;
  // Taken; cleared when a school bag is put down so it can be taken again.
  bool Got = false;
  // Free whatever its price.
  bool Pickup = false;
};

}  // namespace game
