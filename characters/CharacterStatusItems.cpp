// The item bag, the worn school bag, held props and the four timed charms.
#include <array>
#include <cmath>

#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "places/ItemGetTrigger.h"
#include "places/ItemSub.h"
#include "places/Kaban.h"

namespace game {

using engine::GameObject;

namespace {
constexpr int kCharmTypes = 4;
// The position is the charm type, so the order must match the arrays of end times in
// TimeCharmStart and TimeMinusCharm. Otherwise the notice would name the wrong charm.
const char* const kCharmNames[kCharmTypes] = {"お守り(回復量増加)", "お守り(ダメージ減)", "お守り(好感度増加)", "バリア"};
}  // namespace

ItemSub* CharacterStatus::CarriedCopy(const ItemSub* src, engine::Transform* owner) {
  if (!src || !src->gameObject()) return nullptr;
  GameObject* copy = nullptr;
  {
    // Deactivated before the wake-up runs: a carried copy never wakes. It is
    // kept under the body, so it lives and dies with the body (and a clone of
    // the body gets copies of its own).
    engine::DeferredAwakeScope scope;
    copy = engine::Instantiate(src->gameObject(), owner, false);
    if (copy) copy->SetActive(false);
  }
  // The copy is already inactive when the scope above closes. The result is null when there was no
  // source, the copying failed or the copy has no ItemSub.
  return copy ? copy->GetComponent<ItemSub>() : nullptr;
}

// The bag gets a copy; the object passed in is left as it is, and dealing with it remains the
// caller's task. On true, lastAddedItem_ points to the new copy; on false it is empty.
bool CharacterStatus::AddItem(ItemSub* itemsub) {
  // Only a copy made by this call may be taken for a hand-over.
  lastAddedItem_.reset();
  if (!gameObject()) return false;
  if (!itemsub || !itemsub->gameObject()) {
    engine::Debug::LogWarning("AddItem: no item given to '" + gameObject()->name + "'.");
    return false;
  }
  // The bag holds kItemMax items at most. If that were 10, a bag of 9 would take one more and a
  // bag of 10 would refuse. Only the player is told; others are refused without a message.
  if (items.size() > static_cast<size_t>(kItemMax - 1)) {
    if (CompareTag("Player"))
      if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->MessageAdd(Tr("Itembox is full."));
    return false;
  }
  ItemSub* carried = CarriedCopy(itemsub, transform());
  if (!carried) return false;
  items.emplace_back(carried);
  lastAddedItem_ = carried;
  QueueSave();
  return true;
}

void CharacterStatus::Put() {
  if (EquipSubItemShoulderR == DeskObjManager::Type::None) return;
  if (Kaban* bag = GetComponentInChildren<Kaban>()) {
    engine::Transform* t = bag->transform();
    // The bag is put under the body for a moment so that (0, 0, 1) is measured from it, one unit
    // along its own z axis. Then it is detached with its place in the world kept.
    t->SetParent(transform(), true);
    t->SetLocalPosition({0, 0, 1});
    t->SetParent(nullptr, true);
    GameObject* go = bag->gameObject();
    if (auto* sphere = go->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(true);
    auto* trigger = go->GetComponent<ItemGetTrigger>();
    if (!trigger) trigger = go->GetComponentInChildren<ItemGetTrigger>(true);
    if (trigger) trigger->Got = false;  // it can be picked up again
    // A bag that has a rigidbody already, as after an earlier Put, gets no second collider or
    // body.
    if (!go->GetComponent<engine::Rigidbody>()) {
      go->AddComponent<engine::BoxCollider>();
      go->AddComponent<engine::Rigidbody>();
    }
  } else {
    engine::Debug::LogWarning("Put: '" + gameObject()->name + "' wears a bag but carries none; the slot is cleared.");
  }
  EquipSubItemShoulderR = DeskObjManager::Type::None;
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    if (GameObject* button = sm->CF2_ButtonPut.get()) button->SetActive(false);
}

bool CharacterStatus::HasEquipSubItem() const {
  for (DeskObjManager::Type slot :
       {EquipSubItemShoulderL, EquipSubItemShoulderR, EquipSubItemHead, EquipSubItemFace, EquipSubItemBack})
    if (slot != DeskObjManager::Type::None) return true;
  return false;
}

// Only remembers the prop; DeleteEquipItem removes it later. A second call replaces the first
// object, which is then no longer removed by that method.
void CharacterStatus::SetDeleteItem(GameObject* obj) { DeleteItem = obj; }

void CharacterStatus::DeleteEquipItem() {
  GameObject* held = DeleteItem.get();
  if (!held) return;
  // Detached before it is destroyed, so the prop is out of the body's hierarchy at once.
  held->transform()->SetParent(nullptr, true);
  engine::Destroy(held);
  DeleteItem.reset();
}

int CharacterStatus::CharmGameSecond() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return 0;
  return sm->day * kDaySeconds + static_cast<int>(std::trunc(sm->GameTime));
}

// The end time is absolute, and a new start replaces it instead of adding to it: 18000 started at
// 1000 ends at 19000, and started again at 5000 it ends at 23000.
void CharacterStatus::TimeCharmStart(int type, int ctime) {
  if (type < 0 || type >= kCharmTypes) {
    engine::Debug::LogWarning("TimeCharmStart: unknown charm type " + std::to_string(type) + "; ignored.");
    return;
  }
  std::array<int*, kCharmTypes> ends{&TimeCharmRecoverUp, &TimeCharmDamageDown, &TimeCharmLikabilityUp,
                                     &TimeCharmBarrier};
  // CheckTimeCharm skips the end times while this is off, so a charm without it would not run out.
  TimeCharmON = true;
  *ends[static_cast<size_t>(type)] = ctime + CharmGameSecond();
  SetEnabled(true);
  if (gameObject()) Links::MakeParticle(gameObject(), kParticleCharm, true);
}

void CharacterStatus::TimeBarrierStart() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (sm && sm->SaisenNG) return;  // the day's offering was made
  TimeCharmStart(static_cast<int>(CharmType::Barrier), 18000);
  if (sm) sm->SaisenNG = true;
  Links::ShowEventNotice(Tr("バリア"));
}

void CharacterStatus::TimeMinusCharm() {
  const int now = CharmGameSecond();
  std::array<int*, kCharmTypes> ends{&TimeCharmRecoverUp, &TimeCharmDamageDown, &TimeCharmLikabilityUp,
                                     &TimeCharmBarrier};
  for (int i = 0; i < kCharmTypes; ++i) {
    int& end = *ends[static_cast<size_t>(i)];
    // 0 means the charm is not running, and the last second still counts: an end of 19000 is kept
    // at 19000 and cleared once the clock shows 19001.
    if (end == 0 || end >= now) continue;
    end = 0;
    Links::ShowEventNotice(Tr(kCharmNames[i]) + "\n" + Tr("の効果が切れた！"));
  }
  if (TimeCharmRecoverUp == 0 && TimeCharmDamageDown == 0 && TimeCharmLikabilityUp == 0 && TimeCharmBarrier == 0)
    TimeCharmON = false;
}

// Looks at the charms on one value of the caller's counter instead of at each call, so a charm may
// outlast its end until the counter next comes to 7.
void CharacterStatus::CheckTimeCharm(int frameCnt) {
  if (TimeCharmON && frameCnt == 7) TimeMinusCharm();
}

}  // namespace game
