#pragma once
// The items a body carries. Every item type held has two counts:
//  - primary: items of that type in hand or ready (a gun: 1; grenades: how many;
//    ammunition: rounds loaded),
//  - secondary: ammunition in reserve (consumable types only).
// One primary item can be equipped (shown in the hand). Putting it away takes
// m_UnequipDuration seconds, after which "OnAnimatorItemUnequipped" () is raised
// on the body; abilities that need free hands wait for it. The body event
// "OnAbilityToggleEquippedItem" () puts the item away, or takes the last one out
// again.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/ItemType.h"
#include "packages/controller/Scheduler.h"

namespace packages::controller {

class Item;

class Inventory : public engine::Behaviour {
 public:
  struct ItemAmount {
    ItemType* m_ItemType = nullptr;
    float m_Amount = 1.0f;
    bool m_Equip = false;
  };

  // Given when the body starts.
  std::vector<ItemAmount> m_DefaultLoadout;
  // Seconds to put the held item away.
  float m_UnequipDuration = 0.3f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Adds `amount` of the type (to the secondary count for consumables, else the
  // primary count); with `equip` a primary item is also taken in hand, at once
  // when `immediatePickup`, else after the held one is put away.
  bool PickupItemType(ItemType* type, float amount, bool equip = false, bool immediatePickup = false);
  // The same by item number; an unknown number is logged and refused.
  bool PickupItem(int itemID, float amount, bool equip = false, bool immediatePickup = false);

  float GetItemCount(const ItemType* type, bool primaryCount = true) const;
  bool HasItem(const ItemType* type) const;
  // Item types in the order they were first picked up, with a count above 0.
  std::vector<ItemType*> GetAvailableItems() const;
  // Every item type picked up so far, counts of 0 included.
  const std::vector<ItemType*>& AllItemTypes() const { return m_Order; }
  // Primary item types held, in pickup order: the indexes of EquipItem(int).
  std::vector<ItemType*> PrimaryItemTypes() const;

  // Takes from the primary count; false (and nothing taken) when there is not enough.
  bool UseItem(const ItemType* type, float amount);
  // Moves up to `amount` from the secondary count to the primary one; returns how much.
  float ReloadItem(const ItemType* type, float amount);
  // Drops the type altogether (unequipping it first when held).
  void RemoveItem(const ItemType* type);
  void RemoveAllItems();

  // The equipped primary item, or the current secondary one; null when none.
  Item* GetCurrentItem(bool primary = true) const;
  ItemType* GetCurrentItemType(bool primary = true) const;
  // Index of the equipped primary item in PrimaryItemTypes(); -1 when none.
  int GetCurrentPrimaryIndex() const;
  // Whether a primary item is in hand (also while it is being put away).
  bool HasEquippedItem() const { return m_CurrentPrimary != nullptr; }
  bool isUnequipping() const { return Scheduler::IsPending(m_UnequipEvent.value); }

  // Takes the type in hand at once (the held one is put away without delay).
  bool EquipItem(ItemType* type);
  bool EquipItem(int primaryIndex);
  // Puts the held item away over m_UnequipDuration, then "OnAnimatorItemUnequipped".
  void UnequipCurrentItem();
  // Puts it away at once (still raising "OnAnimatorItemUnequipped").
  void UnequipCurrentItemLocal();
  // Puts the held item away, or takes the one last put away out again.
  void ToggleEquippedItem();
  // The primary item last put away, or null.
  ItemType* unequippedItemType() const { return m_UnequippedItem; }

  // The item object of that type under the body, inactive ones included; null when none.
  Item* GetItem(const ItemType* type) const;

 private:
  struct Counts {
    float primary = 0;
    float secondary = 0;
  };
  Counts* Find(const ItemType* type);
  const Counts* Find(const ItemType* type) const;
  void ShowItem(const ItemType* type, bool show);
  void FinishUnequip();

  std::vector<ItemType*> m_Order;
  std::vector<Counts> m_Counts;  // parallel to m_Order
  ItemType* m_CurrentPrimary = nullptr;
  ItemType* m_UnequippedItem = nullptr;
  engine::detail::Fresh<ScheduledEvent> m_UnequipEvent;
  engine::detail::Fresh<EventHandler::Token> m_ToggleToken;
};

}  // namespace packages::controller
