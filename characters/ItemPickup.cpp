/*
 * Decides whether a body touching the pickup may take it and hands over the items. OnTriggerEnter
 * resolves the collider to a body and checks its pickup ability; PickUpItems then fills the
 * inventory, updates the weapon record and the merchant, and ends the pickup last.
 */
#include "characters/ItemPickup.h"

#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/ItemPickup.h"
#include "people/StudentManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"

namespace game {

namespace {

// Without a localizer the key itself becomes the message, so the player still sees some text.
std::string Key(const char* key) {
  const Localize* loc = engine::Required(Localize::Instance, "Localize");
  return loc ? loc->FindKey(key) : std::string(key);
}

// A collider on a limb belongs to the rigidbody above it, and the components looked up later are
// sought on that object.
engine::GameObject* BodyOf(engine::Collider* other) {
  if (engine::Rigidbody* rb = other->attachedRigidbody()) return rb->gameObject();
  return other->gameObject();
}

}  // namespace

// The result kBodies means "not a switchable body" and is not a valid index; callers must compare
// before using it.
int ItemPickup::GetPlayerNum(const engine::GameObject* body) {
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (sm && body)
    for (size_t i = 0; i < sm->ChangeCharacter.size() && i < static_cast<size_t>(SaveGameManager::kBodies); ++i)
      if (sm->ChangeCharacter[i].get() == body) return static_cast<int>(i);
  return SaveGameManager::kBodies;
}

void ItemPickup::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger() || isDepleted()) return;
  engine::GameObject* body = BodyOf(other);
  auto* ability = body->GetComponent<packages::controller::ItemPickup>();
  if (!ability) return;
  // A body that has the ability switched off is refused and the pickup stays; a body without the
  // ability was already dismissed silently.
  if (!ability->enabled()) {
    if (body->CompareTag("Player")) {
      if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe("buis");
      if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->MessageAdd(Key(kRefusedKey));
    }
    return;
  }
  if (!m_PickupOnTriggerEnter) return;
  if (auto* inv = body->GetComponent<packages::controller::Inventory>()) PickUpItems(inv);
}

void ItemPickup::PickUpItems(packages::controller::Inventory* inventory) {
  if (isDepleted() || !inventory) return;
  engine::GameObject* body = inventory->gameObject();
  for (const ItemAmount& a : m_ItemList) {
    if (!a.m_ItemType) {
      engine::Debug::LogWarning("ItemPickup: '" + gameObject()->name + "' has an entry without an item type");
      continue;
    }
    inventory->PickupItem(a.m_ItemType->m_ID, static_cast<float>(a.m_Amount), a.m_Equip, false);
  }
  // Only the switchable bodies have weapon records.
  if (SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager"))
    if (const int num = GetPlayerNum(body); num < SaveGameManager::kBodies) save->CheckHasWeapon(inventory, num);
  // Visibility is tested before and after WeaponShopCheck, so the notice appears on the pickup
  // that brings the merchant out and not on later ones.
  if (body->CompareTag("Player"))
    if (StudentManager* students = engine::Required(StudentManager::Instance, "StudentManager"); students && !students->isVisibleWeaponShop()) {
      students->WeaponShopCheck();
      if (students->isVisibleWeaponShop())
        if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->ShowEventNotice(Key(kMerchantKey));
    }
  PickupEnding();
}

}  // namespace game
