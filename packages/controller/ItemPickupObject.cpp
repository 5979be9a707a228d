/*
 * Hands its item list to the inventory of a body that enters, then marks itself depleted and
 * deactivates. m_Depleted blocks a second hand-out until the OnRespawn event clears it.
 */
#include "packages/controller/ItemPickupObject.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Inventory.h"

namespace packages::controller {

Inventory* ItemPickupObject::FindInventory(engine::Collider* other) {
  if (!other) return nullptr;
  // The attached rigidbody is tried first, as a body's collider may sit on another object; the
  // collider's own parents are the fallback.
  if (engine::Rigidbody* rb = other->attachedRigidbody())
    if (auto* inv = rb->GetComponentInParent<Inventory>()) return inv;
  return other->GetComponentInParent<Inventory>();
}

void ItemPickupObject::Awake() {
  m_RespawnToken.value = EventHandler::RegisterEvent(gameObject(), "OnRespawn", [this] { m_Depleted = false; });
}

void ItemPickupObject::OnDestroy() { EventHandler::UnregisterEvent(m_RespawnToken.value); }

void ItemPickupObject::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger() || m_Depleted || !m_PickupOnTriggerEnter) return;
  if (Inventory* inv = FindInventory(other)) PickUpItems(inv);
}

void ItemPickupObject::PickUpItems(Inventory* inventory) {
  if (m_Depleted || !inventory) return;
  for (const ItemAmount& a : m_ItemList) {
    if (!a.m_ItemType) {
      engine::Debug::LogWarning("ItemPickupObject: '" + gameObject()->name + "' has an entry without an item type");
      continue;
    }
    // Not immediate: a held item is put away before an entry with m_Equip comes out.
    inventory->PickupItem(a.m_ItemType->m_ID, static_cast<float>(a.m_Amount), a.m_Equip, false);
  }
  // Reached whatever the inventory accepted, so an empty list also uses the pickup up.
  PickupEnding();
}

void ItemPickupObject::PickupEnding() {
  m_Depleted = true;
  gameObject()->SetActive(false);
}

void ItemPickupObject::SetAmount(int amount) {
  for (ItemAmount& a : m_ItemList)
    if (a.m_ItemType && a.m_ItemType->IsConsumable()) a.m_Amount = amount;
}

}  // namespace packages::controller
