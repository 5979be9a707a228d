#pragma once
// A pickup volume: money, an item or a shoulder bag.
#include "engine/core/Component.h"
#include "places/ItemSub.h"

namespace engine {
class Collider;
}

namespace game {

class CharacterStatus;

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

  void OnTriggerEnter(engine::Collider* other) override;
  // Collected by that body: false when it takes nothing (a bag on the shoulder
  // already, a full bag, too little money for a priced item).
  bool Collect(CharacterStatus& collector);

 private:
  bool TakeBag(CharacterStatus& collector);
  bool TakeItem(CharacterStatus& collector);
};

}  // namespace game
