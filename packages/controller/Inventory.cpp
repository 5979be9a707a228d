/*
 * Keeps the counts of each item type a body carries and decides which primary type is in its hand.
 * Pickups, uses and reloads change the counts, which live in two vectors matched by index.
 * Equipping and putting away change m_CurrentPrimary and switch the matching Item object on or
 * off. m_UnequippedItem has two roles: the type last put away, which the toggle brings back, or a
 * pickup waiting for the held item to go. Both the delayed and the immediate put-away end in
 * FinishUnequip.
 */
#include "packages/controller/Inventory.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "packages/controller/Item.h"

namespace packages::controller {

void Inventory::Awake() {
  m_ToggleToken.value =
      EventHandler::RegisterEvent(gameObject(), "OnAbilityToggleEquippedItem", [this] { ToggleEquippedItem(); });
}

void Inventory::Start() {
  // Items wait out of sight until they are equipped.
  for (Item* item : GetComponentsInChildren<Item>(true))
    if (item->m_ItemType && item->m_ItemType->IsPrimary() && item->m_ItemType != m_CurrentPrimary)
      item->gameObject()->SetActive(false);
  // Loadout entries are picked up with immediatePickup set, so when several ask to be equipped the
  // last valid primary one ends up in hand.
  for (const ItemAmount& a : m_DefaultLoadout) PickupItemType(a.m_ItemType, a.m_Amount, a.m_Equip, true);
}

// Both callbacks capture this, so neither may stay registered once the object is gone.
void Inventory::OnDestroy() {
  EventHandler::UnregisterEvent(m_ToggleToken.value);
  Scheduler::Cancel(m_UnequipEvent.value);
}

// The pointer goes stale as soon as an entry is added or erased, so use it before the vectors
// change.
Inventory::Counts* Inventory::Find(const ItemType* type) {
  for (size_t i = 0; i < m_Order.size(); ++i)
    if (m_Order[i] == type) return &m_Counts[i];
  return nullptr;
}

const Inventory::Counts* Inventory::Find(const ItemType* type) const {
  return const_cast<Inventory*>(this)->Find(type);
}

bool Inventory::PickupItemType(ItemType* type, float amount, bool equip, bool immediatePickup) {
  if (!type) {
    engine::Debug::LogWarning("Inventory: pickup without an item type on '" + gameObject()->name + "' ignored");
    return false;
  }
  if (amount <= 0.0f) return false;
  Counts* c = Find(type);
  if (!c) {
    m_Order.push_back(type);
    m_Counts.push_back({});
    c = &m_Counts.back();
  }
  if (type->IsConsumable())
    c->secondary += amount;
  else
    c->primary += amount;
  // The count is raised before this point because EquipItem refuses a type whose primary count is
  // 0.
  if (equip && type->IsPrimary() && m_CurrentPrimary != type) {
    if (immediatePickup || !m_CurrentPrimary) {
      EquipItem(type);
    } else {
      // Put the held one away first; the new one comes out when that is done.
      m_UnequippedItem = type;
      // With A held and B picked up, A stays in hand for m_UnequipDuration, then FinishUnequip
      // hides it and equips B. If A is already on its way out, this call does nothing and the
      // running timer brings out B.
      UnequipCurrentItem();
    }
  }
  return true;
}

bool Inventory::PickupItem(int itemID, float amount, bool equip, bool immediatePickup) {
  ItemType* type = ItemType::FindByID(itemID);
  if (!type) {
    engine::Debug::LogWarning("Inventory: no item type number " + std::to_string(itemID) + "; pickup on '" +
                              gameObject()->name + "' ignored");
    return false;
  }
  return PickupItemType(type, amount, equip, immediatePickup);
}

float Inventory::GetItemCount(const ItemType* type, bool primaryCount) const {
  const Counts* c = Find(type);
  if (!c) return 0.0f;
  return primaryCount ? c->primary : c->secondary;
}

bool Inventory::HasItem(const ItemType* type) const {
  const Counts* c = Find(type);
  return c && (c->primary > 0.0f || c->secondary > 0.0f);
}

std::vector<ItemType*> Inventory::GetAvailableItems() const {
  std::vector<ItemType*> out;
  for (size_t i = 0; i < m_Order.size(); ++i)
    if (m_Counts[i].primary > 0.0f || m_Counts[i].secondary > 0.0f) out.push_back(m_Order[i]);
  return out;
}

std::vector<ItemType*> Inventory::PrimaryItemTypes() const {
  std::vector<ItemType*> out;
  for (size_t i = 0; i < m_Order.size(); ++i)
    if (m_Order[i]->IsPrimary() && m_Counts[i].primary > 0.0f) out.push_back(m_Order[i]);
  return out;
}

bool Inventory::UseItem(const ItemType* type, float amount) {
  Counts* c = Find(type);
  // A negative amount is refused since subtracting it would add items; 0 succeeds for any type
  // with an entry.
  if (!c || amount < 0.0f || c->primary < amount) return false;
  c->primary -= amount;
  return true;
}

float Inventory::ReloadItem(const ItemType* type, float amount) {
  Counts* c = Find(type);
  if (!c || amount <= 0.0f) return 0.0f;
  // With 5 loaded, 12 in reserve and an amount of 30, 12 move: 17 loaded, none in reserve, and 12
  // is returned.
  const float moved = std::min(amount, c->secondary);
  c->secondary -= moved;
  c->primary += moved;
  return moved;
}

void Inventory::RemoveItem(const ItemType* type) {
  if (!type) return;
  if (m_CurrentPrimary == type) UnequipCurrentItemLocal();
  // FinishUnequip may just have stored the type here as the one last put away, so clearing must
  // come after it; otherwise the toggle would still point at a removed type.
  if (m_UnequippedItem == type) m_UnequippedItem = nullptr;
  for (size_t i = 0; i < m_Order.size(); ++i) {
    if (m_Order[i] != type) continue;
    m_Order.erase(m_Order.begin() + static_cast<std::ptrdiff_t>(i));
    m_Counts.erase(m_Counts.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
}

void Inventory::RemoveAllItems() {
  if (m_CurrentPrimary) UnequipCurrentItemLocal();
  m_UnequippedItem = nullptr;
  m_Order.clear();
  m_Counts.clear();
}

Item* Inventory::GetItem(const ItemType* type) const {
  if (!type) return nullptr;
  for (Item* item : GetComponentsInChildren<Item>(true))
    if (item->m_ItemType == type) return item;
  return nullptr;
}

Item* Inventory::GetCurrentItem(bool primary) const { return GetItem(GetCurrentItemType(primary)); }

ItemType* Inventory::GetCurrentItemType(bool primary) const {
  if (primary) return m_CurrentPrimary;
  // The current secondary item is the first one held.
  for (size_t i = 0; i < m_Order.size(); ++i)
    if (!m_Order[i]->IsPrimary() && !m_Order[i]->IsConsumable() && m_Counts[i].primary > 0.0f) return m_Order[i];
  return nullptr;
}

int Inventory::GetCurrentPrimaryIndex() const {
  if (!m_CurrentPrimary) return -1;
  auto types = PrimaryItemTypes();
  auto it = std::find(types.begin(), types.end(), m_CurrentPrimary);
  // An equipped type whose primary count has dropped to 0 is missing from the list, so it gives -1
  // too.
  return it == types.end() ? -1 : static_cast<int>(it - types.begin());
}

// Hiding an item ends its use first. A type with no Item object under the body is skipped, so it
// can be equipped with nothing shown.
void Inventory::ShowItem(const ItemType* type, bool show) {
  if (Item* item = GetItem(type)) {
    if (!show) item->TryStopUse();
    item->gameObject()->SetActive(show);
  }
}

bool Inventory::EquipItem(ItemType* type) {
  if (!type || !type->IsPrimary()) {
    engine::Debug::LogWarning("Inventory: only a primary item can be equipped on '" + gameObject()->name + "'");
    return false;
  }
  const Counts* c = Find(type);
  if (!c || c->primary <= 0.0f) return false;
  // A pending put-away acts on whatever is in hand when it fires, so it is cancelled first or it
  // would hide the new item.
  Scheduler::Cancel(m_UnequipEvent.value);
  if (m_CurrentPrimary && m_CurrentPrimary != type) ShowItem(m_CurrentPrimary, false);
  m_CurrentPrimary = type;
  m_UnequippedItem = nullptr;
  ShowItem(type, true);
  return true;
}

bool Inventory::EquipItem(int primaryIndex) {
  auto types = PrimaryItemTypes();
  if (primaryIndex < 0 || primaryIndex >= static_cast<int>(types.size())) {
    engine::Debug::LogWarning("Inventory: no primary item at index " + std::to_string(primaryIndex) + " on '" +
                              gameObject()->name + "'");
    return false;
  }
  return EquipItem(types[primaryIndex]);
}

void Inventory::UnequipCurrentItem() {
  if (!m_CurrentPrimary || isUnequipping()) return;
  if (m_UnequipDuration <= 0.0f) {
    FinishUnequip();
    return;
  }
  m_UnequipEvent.value = Scheduler::Schedule(m_UnequipDuration, [this] { FinishUnequip(); }, this);
}

void Inventory::UnequipCurrentItemLocal() {
  Scheduler::Cancel(m_UnequipEvent.value);
  if (m_CurrentPrimary) FinishUnequip();
}

void Inventory::FinishUnequip() {
  m_UnequipEvent.value = {};
  ItemType* put = m_CurrentPrimary;
  if (!put) return;
  ShowItem(put, false);
  // Cleared before the event so that listeners find the hands empty.
  m_CurrentPrimary = nullptr;
  // A pickup waiting to be equipped keeps its place as the next item.
  if (!m_UnequippedItem) m_UnequippedItem = put;
  EventHandler::ExecuteEvent(gameObject(), "OnAnimatorItemUnequipped");
  if (m_UnequippedItem != put) {
    ItemType* next = m_UnequippedItem;
    EquipItem(next);
  }
}

void Inventory::ToggleEquippedItem() {
  if (isUnequipping()) {
    // Asked back while still putting it away: it stays in hand.
    Scheduler::Cancel(m_UnequipEvent.value);
    return;
  }
  if (m_CurrentPrimary) {
    UnequipCurrentItem();
    return;
  }
  if (m_UnequippedItem && GetItemCount(m_UnequippedItem, true) > 0.0f) EquipItem(m_UnequippedItem);
}

}  // namespace packages::controller
