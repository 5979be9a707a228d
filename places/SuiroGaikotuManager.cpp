/*
 * Spawns the sewer skeletons when the player's position falls inside a fixed box, then watches
 * them until they are dead and out of sight. The spawn routine fills the health and visibility
 * lists, and Update reads both. Update clears the trophy first and only then starts removing
 * bodies, switching itself off when none is left.
 */
#include "places/SuiroGaikotuManager.h"

#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/Hook.h"
#include "engine/physics/CapsuleCollider.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "visibility/IsRendered.h"

namespace game {

void SuiroGaikotuManager::CharacterBeginCheck() {
  float x, y, z;
  if (!PlayerPosition(x, y, z)) return;
  if (!Showed && x > 274.6f && x < 307.2f && y < 1.4f && z > 42.0f && z < 93.6f) CharacterShow();
}

void SuiroGaikotuManager::CharacterShow() { StartShow(CharacterShowRoutine()); }

engine::Routine SuiroGaikotuManager::CharacterShowRoutine() {
  if (!HostileOn()) co_return;
  // Set after the hostile test, so a visit with hostiles off does not use up the event, and before
  // the first wait, so a repeated position check cannot start a second routine.
  Showed = true;
  m_EnemyRendered.clear();
  for (const std::string& name : HoneoName) {
    // Each stays where its template stands.
    engine::GameObject* body = SpawnBody(LoadTemplate(name), ParentTrm.get(), nullptr, -1);
    if (body) {
      if (auto* chat = body->GetComponent<ChatEvent>()) chat->SetEnabled(true);
      if (auto* capsule = body->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
      TrackHealth(body);
      if (auto* ai = body->GetComponent<CharacterAI>()) ai->SetEnabled(true);
      m_EnemyRendered.emplace_back(body->GetComponentInChildren<IsRendered>(true));
      if (auto* rag = body->GetComponent<RagdollGenerater>()) rag->RagdollSet(Ragdoll.get());
    }
    co_await engine::WaitForSeconds{0.1f};
  }
  // Turned on after the last spawn, when the health list is filled.
  SetEnabled(true);
}

// After the clear a skeleton goes as soon as no camera sees it; one looked at
// stays until the player turns away, and the check ends when none is left.
void SuiroGaikotuManager::Update() {
  const int f = FrameCnt();
  // The work runs at just two values of the frame counter.
  if (f != 1 && f != 16) return;
  if (!Clear) {
    if (!AllDead(m_EnemyHealth)) return;
    if (TrophyManager* tm = engine::Required(TrophyManager::Instance, "TrophyManager"))
      tm->MissionClear(static_cast<int>(Trophy::ID::SuiroGaikotu));
    Clear = true;
  }
  bool left = false;
  for (auto& slot : m_EnemyRendered) {
    IsRendered* seen = slot.get();
    if (!seen) continue;
    if (seen->isRendered) {
      left = true;
      continue;
    }
    // The visibility component may sit on a child, so the status owner above it is the body to
    // destroy.
    auto* status = seen->gameObject()->GetComponentInParent<CharacterStatus>(true);
    engine::GameObject* body = status ? status->gameObject() : seen->gameObject();
    if (SystemManager* sm = SystemManager::Instance.get()) sm->BattleCntAdd(body, false);
    engine::Destroy(body);
    // The emptied slot is skipped on later passes, so a body is counted out of battle once.
    slot = nullptr;
  }
  if (!left) SetEnabled(false);
}

}  // namespace game
