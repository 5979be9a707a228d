/*
 * Stages the moth swarm and takes it down again. CharacterBeginCheck compares the clock with the
 * event's hours and starts or ends the show; the show routine makes the copies one by one and
 * records their health, and ClearCheck in Update runs the clearing test. The clerk's greeting, the
 * shop triggers and the original moth's place are changed for the show and put back afterwards.
 */
#include "places/GaAI_GotoPoints.h"

#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/GameObject.h"
#include "packages/controller/ObjectPool.h"
#include "people/ChatEvent.h"
#include "places/GaAI_Conveni.h"

namespace game {

namespace {
constexpr int kTrophy = static_cast<int>(Trophy::ID::Event_Ga);
}

void GaAI_GotoPoints::RegisterMethods(engine::MethodTable& m) {
  m.Add("AisatuResetInvoke", &GaAI_GotoPoints::AisatuResetInvoke);
}

void GaAI_GotoPoints::Update() { ClearCheck(2, 17, kTrophy); }

void GaAI_GotoPoints::CharacterBeginCheck() {
  float x, y, z;
  if (!PlayerPosition(x, y, z)) return;
  // Only inside the store.
  if (!(x > -18.4f && x < 24.0f && y > -1.0f && z > -46.1f && z < 2.5f)) return;
  // The limits are seconds of the day: 15.5 h * 3600 = 55800 and 17 h * 3600 = 61200.
  const bool window = InWindow(GameTime(), 55800, 61200);
  if (window && !Showed)
    CharacterShow();
  else if (!window && Showed)
    CharacterHide();
}

void GaAI_GotoPoints::CharacterShow() { StartShow(CharacterShowRoutine()); }

void GaAI_GotoPoints::ShopTriggers(bool on) {
  for (auto& t : mShopDestroyTrigger)
    if (engine::Behaviour* b = t.get()) b->SetEnabled(on);
}

engine::Routine GaAI_GotoPoints::CharacterShowRoutine() {
  // Leaving before Showed is set lets a later check try again once hostile characters are on.
  if (!HostileOn()) co_return;
  Notice("コンビニで蛾が大量発生！", "\n15:30-17:00", kTrophy);
  Showed = true;
  ShopTriggers(false);
  if (engine::GameObject* clerk = Clerk.get())
    if (auto* chat = clerk->GetComponent<ChatEvent>()) {
      // The greeting is saved once. A second save before AisatuResetInvoke has run would store the
      // swarm line as the clerk's own.
      if (!m_GreetingKept) AisatuBU = chat->str_Aisatu;
      m_GreetingKept = true;
      chat->str_Aisatu = "ガがいっぱいで大変！";
    }
  engine::GameObject* ga = GaObj.get();
  if (!ga) co_return;
  // The home is taken at the first show alone, because the moth flies about later and its place
  // would no longer be the original one.
  if (!m_HomeTaken) {
    m_GaHome = ga->transform()->position();
    m_HomeTaken = true;
  }
  engine::Vector3 p = ga->transform()->position();
  TrackHealth(ga);
  // Copies come 1 s apart, each 0.3 further along z; with Max 10 the last starts 2.7 from the
  // first.
  for (int i = 0; i < Max; ++i) {
    engine::GameObject* copy =
        packages::controller::ObjectPool::Instantiate(ga, p, engine::Quaternion::identity(), GaParentTrm.get());
    if (copy) {
      if (auto* moth = copy->GetComponent<GaAI_Conveni>()) moth->Reset();
      TrackHealth(copy);
      GaS.emplace_back(copy);
      m_Spawned.emplace_back(copy);
    }
    p.z += 0.3f;
    co_await engine::WaitForSeconds{1.0f};
  }
  // Enabled after the last copy is tracked, so that the clear test sees the whole swarm and not
  // just its first moths.
  SetEnabled(true);
}

void GaAI_GotoPoints::OnCleared() {
  ShopTriggers(true);
  engine::GameObject* clerk = Clerk.get();
  if (!clerk) return;
  Invoke("AisatuResetInvoke", 3.0f);
  if (auto* status = clerk->GetComponent<CharacterStatus>()) {
    const SystemManager* sm = SystemManager::Instance.get();
    const engine::GameObject* player = sm ? sm->m_Character.get() : nullptr;
    if (const auto* ps = player ? player->GetComponent<CharacterStatus>() : nullptr) status->AddLike(ps->ID, 50);
    status->SetShapeSmile(0);
  }
  if (auto* chat = clerk->GetComponent<ChatEvent>()) {
    const std::string line = Localize::Instance ? Localize::Instance->FindChat("Oh!Thank you so, so much!")
                                                : std::string("Oh!Thank you so, so much!");
    chat->Chat(line, 20, 10);
  }
}

void GaAI_GotoPoints::AisatuResetInvoke() {
  // Both the delayed call from OnCleared and CharacterHide come here; the flag makes the later one
  // do nothing.
  if (!m_GreetingKept) return;
  if (engine::GameObject* clerk = Clerk.get())
    if (auto* chat = clerk->GetComponent<ChatEvent>()) chat->str_Aisatu = AisatuBU;
  m_GreetingKept = false;
}

void GaAI_GotoPoints::CharacterHide() {
  // The show is stopped before the lists are emptied, since a routine still waiting between copies
  // would go on to fill them.
  StopShow();
  for (auto& h : GaS)
    if (engine::GameObject* copy = h.get()) packages::controller::ObjectPool::Return(copy);
  GaS.clear();
  m_Spawned.clear();
  m_EnemyHealth.clear();
  // The store's own moth comes back alive where it lived.
  if (engine::GameObject* ga = GaObj.get()) {
    if (auto* moth = ga->GetComponent<GaAI_Conveni>()) moth->Reset();
    if (m_HomeTaken) ga->transform()->SetPosition(m_GaHome);
  }
  AisatuResetInvoke();
  ShopTriggers(true);
  Showed = false;
  SetEnabled(false);
}

}  // namespace game
