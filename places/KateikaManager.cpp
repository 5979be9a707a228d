/*
 * Runs the cooking lesson's fish, cutlery and meal. Start records each fish's place and parts in
 * lists that share the index of Ankous; the resets and CheckClear read those lists, so Start must
 * have run first. AnkouInstantDeath links the two sides: a reset sets it, and CheckClear refuses a
 * win while it holds. The meal has two ways in, trigger contacts and a box test each physics step,
 * and both end in EatSeated.
 */
#include "places/KateikaManager.h"

#include <cmath>

#include "characters/Sit.h"
#include "core/TrophyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "people/CharacterAI.h"
#include "places/AnkouAI.h"

namespace game {

using packages::controller::Health;

void KateikaManager::Start() {
  // Every list gets one entry per fish, null or zero where the fish is missing, so index i means
  // the same fish in all of them.
  EnemyHealth.clear();
  AnkouPos.clear();
  AnkouParent.clear();
  AnkouRB.clear();
  for (const auto& h : Ankous) {
    engine::GameObject* fish = h.get();
    EnemyHealth.emplace_back(fish ? fish->GetComponent<Health>() : nullptr);
    AnkouPos.push_back(fish ? fish->transform()->localPosition() : engine::Vector3::zero());
    AnkouParent.emplace_back(fish ? fish->transform()->parent() : nullptr);
    AnkouRB.emplace_back(fish ? fish->GetComponent<engine::Rigidbody>() : nullptr);
  }
}

void KateikaManager::AnkouCookSet() {
  for (size_t i = 0; i < Ankous.size() && i < AnkouPos.size(); ++i) {
    engine::GameObject* fish = Ankous[i].get();
    AnkouAI* ai = fish ? fish->GetComponent<AnkouAI>() : nullptr;
    // A fish never out has nothing to put back; the ones after it still do.
    if (!ai || !ai->Started) continue;
    // Set before Die, so a CheckClear made while the death is handled already sees a reset and not
    // a win. It stays set until AnkouLifeReset.
    AnkouInstantDeath = true;
    if (Health* h = EnemyHealth[i].get()) {
      h->SetCurrentShield(0);
      h->SetCurrentHealth(0);
      h->Die(fish->transform()->position(), engine::Vector3::zero(), nullptr);
    }
    engine::Rigidbody* rb = AnkouRB[i].get();
    // Kinematic while the fish is moved by hand, so that physics does not drive the body during
    // the change; dynamic again once it lies in place.
    if (rb) rb->SetIsKinematic(true);
    engine::Transform* t = fish->transform();
    // The parent goes first because the recorded position is local to it.
    t->SetParent(AnkouParent[i].get(), false);
    t->SetLocalPositionAndRotation(AnkouPos[i], engine::Quaternion::identity());
    if (rb) rb->SetIsKinematic(false);
    AnkouClearFlag = false;
  }
}

void KateikaManager::AnkouLifeReset() {
  AnkouCookSet();
  // AnkouCookSet may have left this true; cleared here, or beating the revived fish would never
  // count.
  AnkouInstantDeath = false;
  for (size_t i = 0; i < Ankous.size() && i < EnemyHealth.size(); ++i) {
    if (Health* h = EnemyHealth[i].get()) h->SetCurrentHealth(h->m_MaxHealth);
    if (engine::GameObject* fish = Ankous[i].get())
      if (AnkouAI* ai = fish->GetComponent<AnkouAI>()) ai->ResetDeath();
  }
}

bool KateikaManager::CheckClear(EventName name) {
  // The loop below would pass an empty list, so a lesson without fish is refused here.
  if (name != EventName::Ankou || AnkouInstantDeath || EnemyHealth.empty()) return false;
  // One fish still above zero blocks the clear, and so does an entry without a Health.
  for (const auto& h : EnemyHealth)
    if (!h.get() || h->currentHealth() > 0) return false;
  if (TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager"))
    trophies->MissionClear(static_cast<int>(Trophy::ID::Event_Ankou));
  AnkouClearFlag = true;
  return true;
}

void KateikaManager::SetVisible(std::vector<engine::Handle<engine::GameObject>>& set, bool flag) {
  for (const auto& h : set)
    if (engine::GameObject* go = h.get(); go && go->activeSelf() != flag) go->SetActive(flag);
}

void KateikaManager::SetEatVolume(bool on) {
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

bool KateikaManager::EatVolumeOn() const {
  const auto* box = GetComponent<engine::BoxCollider>();
  return box && box->enabled();
}

void KateikaManager::OnTriggerEnter(engine::Collider* other) { Eat(other); }
void KateikaManager::OnTriggerStay(engine::Collider* other) { Eat(other); }

void KateikaManager::FixedUpdate() {
  // A seated body's own collider is off while it sits: the volume looks for
  // the seated bodies standing in its box instead.
  const auto* box = GetComponent<engine::BoxCollider>();
  if (!box || !box->enabled()) return;
  const engine::Vector3 c = transform()->TransformPoint(box->center());
  // Half extents around the box centre, edges included: a size of 4, 2, 6 accepts offsets up to 2,
  // 1 and 3 on the three axes.
  const engine::Vector3 half = box->size() * 0.5f;
  // By index: a body waking in the meal's handling joins the list.
  for (size_t i = 0; i < Sit::Awoken().size(); ++i) {
    Sit* sit = Sit::Awoken()[i];
    if (!sit->IsActive() || !sit->gameObject()->activeInHierarchy()) continue;
    const engine::Vector3 p = sit->transform()->position() - c;
    if (std::abs(p.x) <= half.x && std::abs(p.y) <= half.y && std::abs(p.z) <= half.z) EatSeated(sit->gameObject());
  }
}

void KateikaManager::Eat(engine::Collider* other) {
  if (!EatVolumeOn() || !other || other->isTrigger()) return;
  // A body may carry its colliders on child objects; the tag and components are looked up on the
  // object that holds the rigidbody.
  engine::GameObject* body = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
  EatSeated(body);
}

void KateikaManager::EatSeated(engine::GameObject* body) {
  if (!body || !body->CompareTag("Character 1")) return;
  CharacterAI* ai = body->GetComponent<CharacterAI>();
  Sit* sit = ai ? body->GetComponent<Sit>() : nullptr;
  if (!sit || !sit->IsActive()) return;
  // This is reached again on every contact and physics step of the meal, so the modes are written
  // only on the change into Eat02.
  if (ai->isActionMode != ActionMode::Eat02) {
    ai->isMoveMode = CharacterAI::MoveMode::Action;
    ai->isActionMode = ActionMode::Eat02;
  }
  // The first set stands for all of them: once it is hidden, later calls skip the walk through the
  // list.
  if (!KnifeFork.empty() && KnifeFork.front().get() && KnifeFork.front()->activeSelf()) KnifeForkVisible(false);
}

}  // namespace game
