/*
 * Re-seats the crowd on the templates of the player's current district, one member per step. Check
 * starts a pass and Step does the work, scheduling itself under the name "Check" until the cursor
 * i reaches the end and returns to 0. Entry n of Mobs, of mArea and of a district's template list
 * belong together, so their order must match. mArea remembers the place each member was last
 * handled for, which lets a later pass skip those already there.
 */
#include "people/MobPeopleManager.h"

#include "engine/core/Instance.h"
#include "engine/core/Hook.h"

#include "core/SystemManager.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "engine/core/Debug.h"

namespace game {

using engine::GameObject;
using Place = SystemManager::PlaceID;

void MobPeopleManager::Awake() { engine::ClaimInstance(this, Instance); }

void MobPeopleManager::Start() {
  cmax = static_cast<int>(Mobs.size());
  mArea.assign(Mobs.size(), static_cast<int>(Place::None));
}

namespace {

bool Busy(const CharacterAI* ai) {
  using M = CharacterAI::MoveMode;
  const M m = ai->isMoveMode;
  return m == M::Chase || m == M::Attack || m == M::Defend || m == M::Runaway;
}

// A body without a Health component counts as alive.
bool Dead(const GameObject* body) {
  const auto* h = body->GetComponent<packages::controller::Health>();
  return h && h->currentHealth() <= 0.0f;
}

}  // namespace

void MobPeopleManager::Check() {
  // One chain walks the cursor: a second would seat two members per step and
  // keep the crowd busy for good.
  if (IsInvoking("Check")) return;
  // The first member is handled at once. Skipped members use up a step too, so a crowd of 40 takes
  // about 40 * 0.05 = 2 s.
  Step();
}

void MobPeopleManager::Step() {
  // The crowd was counted at start; a list that has shrunk since ends the pass early.
  if (i >= cmax || i >= static_cast<int>(Mobs.size())) {
    i = 0;
    return;
  }
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // Read afresh on each step, so members handled after the player changes district get the new
  // one.
  const Place P = sm ? sm->m_CharaPlace : Place::None;
  if (static_cast<int>(mArea.size()) < cmax) mArea.resize(static_cast<size_t>(cmax), static_cast<int>(Place::None));

  GameObject* mob = Mobs[static_cast<size_t>(i)].get();
  CharacterAI* ai = mob ? mob->GetComponent<CharacterAI>() : nullptr;
  // The null test must come before Busy and Dead, which use their argument unchecked.
  if (mArea[static_cast<size_t>(i)] == static_cast<int>(P) || !ai || Busy(ai) || Dead(mob)) {
    // A member that is away, busy or dead keeps its old area and is tried again next pass.
    ++i;
    Invoke("Check", CheckInterval);
    return;
  }

  ai->ResetAI();
  const std::vector<engine::Handle<CharacterAI>>* templates = nullptr;
  if (P == Place::Yuenchi)
    templates = &AI_Yuenchi;
  else if (P == Place::Jutaku)
    templates = &AI_Jutaku;
  else if (P == Place::Yuhodo)
    templates = &AI_Yuhodo;
  // Places other than the three districts have no templates: the member's brain is reset and it
  // stays where it stands.
  if (templates) {
    CharacterAI* t = i < static_cast<int>(templates->size()) ? (*templates)[static_cast<size_t>(i)].get() : nullptr;
    if (!t) {
      engine::Debug::LogWarning("MobPeopleManager: no template " + std::to_string(i) + " for area " +
                                SystemManager::PlaceName(P));
    } else {
      engine::Transform* tt = t->transform();
      mob->transform()->SetPositionAndRotation(tt->position(), tt->rotation());
      if (auto* cc = mob->GetComponent<packages::controller::RigidbodyCharacterController>())
        cc->SetPosition(tt->position());
      ai->DeepCopy(t);
      auto* chat = mob->GetComponent<ChatEvent>();
      auto* tchat = t->GetComponent<ChatEvent>();
      // The greeting is held by ChatEvent, not by the brain, so it is copied on its own.
      if (chat && tchat) chat->str_Aisatu = tchat->str_Aisatu;
    }
  }
  const engine::Vector3 p = mob->transform()->position();
  engine::Debug::Log(std::string("MobArea ") + SystemManager::PlaceName(P) + " " + mob->name + " pos (" +
                     std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
  // Recorded even when the template was missing, so the warning is not repeated on each pass
  // through the same area.
  mArea[static_cast<size_t>(i)] = static_cast<int>(P);
  ++i;
  Invoke("Check", CheckInterval);
}

}  // namespace game
