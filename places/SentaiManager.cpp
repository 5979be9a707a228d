/*
 * Runs a timed show: CharacterBeginCheck compares the game time with the window and calls
 * CharacterShow or CharacterHide. The show's routine spawns one body from the template and copies
 * it for the further markers; EnemyChangeAttackMode later works on the bodies in m_Spawned. Showed
 * and m_Over carry the state between these calls, and the exit trigger reaches the manager through
 * Instance.
 */
#include "places/SentaiManager.h"

#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"

namespace game {

namespace {
constexpr int kTrophyLostPerson = static_cast<int>(Trophy::ID::Event_LostPerson);
}

void SentaiManager::CharacterBeginCheck() {
  float x, y, z;
  if (!PlayerPosition(x, y, z)) return;
  // Away from the park the show neither starts nor ends.
  if (!(x > -50.0f && x < 19.0f && y > -0.1f && z > -171.0f && z < 93.0f)) return;
  // Seconds of the day: 17 * 3600 = 61200 and 21 * 3600 = 75600. Showed stays set after a show, so
  // outside the window each later check in the park calls CharacterHide again.
  const bool window = InWindow(GameTime(), 61200, 75600);
  if (window && !Showed)
    CharacterShow();
  else if (!window && Showed)
    CharacterHide();
}

void SentaiManager::CharacterShow() { StartShow(CharacterShowRoutine()); }

engine::Routine SentaiManager::CharacterShowRoutine() {
  // Set before the first wait, so a check made during the waits does not start a second show.
  Showed = true;
  co_await engine::WaitForSeconds{0.1f};
  co_await engine::WaitForSeconds{0.1f};
  EventBegined = true;
  Notice("なかよし公園にシェッカー出現！", "\n17:00-21:00", kTrophyLostPerson);
  engine::GameObject* first = SpawnBody(LoadTemplate(EnemyFilePath), EnemyParent.get(), nullptr, 0);
  if (!first) co_return;
  // The routine keeps its own first body: a hide empties the list (and stops this routine).
  const engine::Handle<engine::GameObject> original(first);
  for (size_t i = 0; i < EnemyTrms.size(); ++i) {
    if (!original) co_return;
    // Marker 0 gets the first body itself, so three markers mean one body from the template and
    // two copies.
    engine::GameObject* body = i == 0 ? original.get() : SpawnBody(original.get(), EnemyParent.get(), nullptr, -1);
    if (!body) co_return;
    // A lost marker leaves its body where it was spawned; the body is still activated.
    if (const engine::Transform* marker = EnemyTrms[i].get())
      body->transform()->SetPositionAndRotation(marker->position(), marker->rotation());
    body->SetActive(true);
    co_await engine::WaitForSeconds{0.1f};
  }
}

// Showed stays set: the show runs once per town load.
void SentaiManager::CharacterHide() {
  m_Over = true;
  StopShow();
  HideBodies(true, 0.1f);
}

void SentaiManager::EnemyChangeAttackMode() {
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  engine::GameObject* player = sm ? sm->m_Character.get() : nullptr;
  for (const auto& slot : m_Spawned) {
    engine::GameObject* body = slot.get();
    if (!body || !body->activeSelf()) continue;
    if (auto* ai = body->GetComponent<CharacterAI>()) {
      ai->ChangeMoveMode(CharacterAI::MoveMode::Attack);
      ai->AttackerAdd(player);
    }
  }
}

void SentaiMaigoExitTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger()) return;
  engine::GameObject* body = other->gameObject();
  // Matched as a part of the name, so text before or after it does not matter.
  if (!body || body->name.find("2_sentaiWhite (Mob)") == std::string::npos) return;
  ChatEvent* chat = body->GetComponent<ChatEvent>();
  if (!chat) chat = body->GetComponentInParent<ChatEvent>();
  if (!chat) chat = body->GetComponentInChildren<ChatEvent>();
  if (chat) {
    const Localize* loc = Localize::Instance.get();
    chat->str_Aisatu = loc ? loc->FindChat("Whew!") : "Whew!";
    chat->Chat(chat->str_Aisatu, 10.0f, 20.0f);
  }
  // Does not depend on the speech above: a body without a ChatEvent still sets this off.
  if (SentaiManager* show = SentaiManager::Instance.get()) {
    show->EnemyChangeAttackMode();
    if (TrophyManager* tm = engine::Required(TrophyManager::Instance, "TrophyManager")) tm->MissionClear(kTrophyLostPerson);
  }
}

}  // namespace game
