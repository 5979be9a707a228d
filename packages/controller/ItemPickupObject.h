#pragma once
// Items lying in the world: a trigger volume that hands its list to the
// inventory of a body walking in, then hides itself.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/ItemType.h"

namespace packages::controller {

class Inventory;

class ItemPickupObject : public engine::Behaviour {
 public:
  struct ItemAmount {
    ItemType* m_ItemType = nullptr;
    int m_Amount = 1;
    bool m_Equip = false;
  };

  std::vector<ItemAmount> m_ItemList;
  bool m_PickupOnTriggerEnter = true;

  const std::vector<ItemAmount>& ItemList() const { return m_ItemList; }
  bool isDepleted() const { return m_Depleted; }

  // A respawned pickup hands out its list again.
  void Awake() override;
  void OnDestroy() override;
  // Bodies (not trigger volumes) with an inventory pick the items up on entering.
  void OnTriggerEnter(engine::Collider* other) override;

  // Gives every entry to the inventory in list order, then ends the pickup.
  virtual void PickUpItems(Inventory* inventory);
  // Used up: hidden and never handing out again.
  void PickupEnding();
  // Sets the amount of every consumable (ammunition) entry.
  void SetAmount(int amount);

  // The inventory of the body a collider belongs to, or null.
  static Inventory* FindInventory(engine::Collider* other);

 private:
  bool m_Depleted = false;
  engine::detail::Fresh<EventHandler::Token> m_RespawnToken;
};

}  // namespace packages::controller
