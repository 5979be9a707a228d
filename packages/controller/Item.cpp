/*
 * Gates and carries out the use of an item against the counts of the Inventory above it. TryUse
 * asks CanUse, spends a unit where the type calls for it, sets m_InUse and raises the event on the
 * inventory's object; TryStopUse or disabling the item clears the flag.
 */
#include "packages/controller/Item.h"

#include "engine/core/Transform.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/PrimaryItemType.h"

namespace packages::controller {

void Item::Awake() {
  Inventory* inv = GetComponentInParent<Inventory>(true);
  m_Character = inv ? inv->gameObject() : nullptr;
}

void Item::OnDisable() { m_InUse = false; }

Inventory* Item::inventory() const {
  if (engine::GameObject* c = m_Character.get()) return c->GetComponent<Inventory>();
  // Not awake yet: items wait inactive until they are first equipped.
  return GetComponentInParent<Inventory>(true);
}

bool Item::CanUse() const {
  if (!isActiveAndEnabled() || !m_ItemType) return false;
  Inventory* inv = inventory();
  if (!inv || !inv->enabled()) return false;
  if (auto* primary = dynamic_cast<const PrimaryItemType*>(m_ItemType)) {
    // A primary item must be the one in hand, which still holds while it is being put away.
    if (inv->GetCurrentItemType(true) != m_ItemType) return false;
    if (primary->m_ConsumableItem && inv->GetItemCount(primary->m_ConsumableItem, true) <= 0.0f) return false;
  } else if (inv->GetItemCount(m_ItemType, true) <= 0.0f) {
    return false;
  }
  return true;
}

bool Item::TryUse() {
  if (!CanUse()) return false;
  Inventory* inv = inventory();
  if (auto* primary = dynamic_cast<const PrimaryItemType*>(m_ItemType)) {
    // A primary item spends its ammunition, not itself, and one without m_ConsumableItem spends
    // nothing.
    if (primary->m_ConsumableItem) inv->UseItem(primary->m_ConsumableItem, 1.0f);
  } else {
    inv->UseItem(m_ItemType, 1.0f);
  }
  m_InUse = true;
  if (inv) EventHandler::ExecuteEvent(inv->gameObject(), "OnItemUse");
  return true;
}

void Item::TryStopUse() { m_InUse = false; }

}  // namespace packages::controller
