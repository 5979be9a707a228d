/*
 * Hands a pickup over to the character that touches it. OnTriggerEnter filters the touch and finds
 * the character, and Collect picks one of three ways by type: money is paid out, a bag is hung on
 * the shoulder, and anything else is copied into the character's bag, against payment if it is
 * priced. Got marks a pickup as taken and is set after success, so a refused one can be tried
 * again.
 */
#include "places/ItemGetTrigger.h"

#include <string>

#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "core/Localize.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "visibility/DeskObjManager.h"

namespace game {

using engine::GameObject;

namespace {

// Tells the character being played from others that collect, so that messages on screen concern
// the played one alone.
bool IsPlayed(const CharacterStatus& st) {
  const SystemManager* sm = SystemManager::Instance.get();
  return sm && sm->m_CharacterStatus.get() == &st;
}

void Se(const char* name) {
  if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe(name);
}

}  // namespace

void ItemGetTrigger::OnTriggerEnter(engine::Collider* other) {
  // Other trigger volumes are ignored, and Got stops a second touch from collecting the same
  // pickup again.
  if (!other || other->isTrigger() || !enabled() || Got) return;
  if (TagPlayer && !other->CompareTag("Player")) return;
  // A body without a status record (a stand-in, a prop) collects nothing.
  CharacterStatus* collector = other->GetComponentInParent<CharacterStatus>();
  if (collector) Collect(*collector);
}

// Got, enabled and the tag are tested in OnTriggerEnter and not here, so a direct caller has to
// check them itself.
bool ItemGetTrigger::Collect(CharacterStatus& collector) {
  if (type == ItemSub::Type::Kaban) return TakeBag(collector);
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (type == ItemSub::Type::Money) {
    if (sm) sm->MoneyAddPay(amount, true, collector.gameObject());
    collector.QueueSave();
    Got = true;
    gameObject()->SetActive(false);
    return true;
  }
  if (!TakeItem(collector)) return false;
  Got = true;
  gameObject()->SetActive(false);
  return true;
}

bool ItemGetTrigger::TakeItem(CharacterStatus& collector) {
  ItemSub* item = GetComponent<ItemSub>();
  if (!item) item = GetComponentInChildren<ItemSub>(true);
  if (!item) {
    engine::Debug::LogWarning("ItemGetTrigger: '" + gameObject()->name + "' holds no item; nothing taken.");
    return false;
  }
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // A price of zero or less counts as free, and so does any price when Pickup is set.
  const bool free = item->value <= 0 || Pickup;
  // A priced item is bought on touch, so only with the money for it.
  if (!free && collector.Money < item->value) {
    if (IsPlayed(collector) && sm) sm->MessageAdd(Tr("You dont have enough money"));
    Se("buis");
    return false;
  }
  // A copy into the bag, as every other way in: the ten-item limit holds and
  // the record is queued for the save that also writes the pickup as taken.
  if (!collector.AddItem(item)) return false;
  // Payment comes after AddItem, so a full bag costs nothing. With 300 in hand and a price of 300
  // the check above passes and 300 is taken here.
  if (free) {
    Se("itemg_pop1");
    if (IsPlayed(collector) && sm) sm->MessageAdd(Tr("IGot1") + Tr(item->Name) + Tr("IGot2"));
  } else if (sm) {
    sm->MoneyAddPay(-item->value, true, collector.gameObject());
  }
  return true;
}

// The kind comes from the object's name, which must contain "Blue" or "Pink"; with both, "Pink"
// wins because it is tested last.
bool ItemGetTrigger::TakeBag(CharacterStatus& collector) {
  if (collector.EquipSubItemShoulderR != DeskObjManager::Type::None) return false;
  GameObject* bag = gameObject();
  DeskObjManager::Type kind = DeskObjManager::Type::None;
  if (bag->name.find("Blue") != std::string::npos) kind = DeskObjManager::Type::KabanBoy;
  if (bag->name.find("Pink") != std::string::npos) kind = DeskObjManager::Type::KabanGirl;
  auto* rig = collector.GetComponent<RagdollGenerater>();
  engine::Transform* shoulder = rig ? rig->ShoulderR_T.get() : nullptr;
  DeskObjManager* desk = engine::Required(DeskObjManager::Instance, "DeskObjManager");
  // Everything that can fail is tested before the bag is touched, so a refusal leaves its physics
  // and the character's shoulder as they were.
  if (kind == DeskObjManager::Type::None || !shoulder || !desk) {
    engine::Debug::LogWarning("ItemGetTrigger: '" + bag->name + "' cannot be hung on '" +
                              collector.gameObject()->name + "'; left where it lies.");
    return false;
  }
  // The body goes so that physics no longer moves the bag once it hangs on the shoulder.
  if (auto* body = bag->GetComponent<engine::Rigidbody>()) {
    if (auto* box = bag->GetComponent<engine::BoxCollider>()) engine::Destroy(box);
    engine::Destroy(body);
  }
  desk->GetObj(shoulder, kind, true, collector.Sex, bag);
  collector.EquipSubItemShoulderR = kind;
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    if (GameObject* put = sm->CF2_ButtonPut.get()) put->SetActive(true);
  Got = true;
  // This same object is now worn, so it is not deactivated as money and items are; its sphere
  // collider alone is switched off.
  if (auto* sphere = bag->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
  return true;
}

}  // namespace game
