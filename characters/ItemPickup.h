#pragma once
// A weapon or ammunition pickup lying in the town. A body needs its item-pickup
// ability to take it (the player is told when it cannot); what a switchable
// body now owns is recorded for the save, and the first gun brings out the
// harbour weapon merchant.
#include "packages/controller/ItemPickupObject.h"

namespace game {

class ItemPickup : public packages::controller::ItemPickupObject {
 public:
  static constexpr const char* kRefusedKey = "Can not equip";
  static constexpr const char* kMerchantKey = "港に武器商人が現れた！弾が切れたら行ってみよう！";

  void OnTriggerEnter(engine::Collider* other) override;
  void PickUpItems(packages::controller::Inventory* inventory) override;

  // The body's index among the switchable player bodies; 5 when it is none of them.
  static int GetPlayerNum(const engine::GameObject* body);
};

}  // namespace game
