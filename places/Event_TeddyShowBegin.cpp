/*
 * Starts the teddy show when the player walks in, counts its beats in FixedUpdate and grants the
 * trophy once the listed teddies are down. Entry dims the light and schedules ShowStart, which
 * starts the beat count and schedules the spotlight. Event_TeddyDieNotice passes each death on to
 * CheckGameClear, which works apart from the beat count.
 */
#include "places/Event_TeddyShowBegin.h"

#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "packages/controller/Health.h"
#include "places/PlaceTriggers.h"

namespace game {

using packages::controller::EventHandler;

void Event_TeddyShowBegin::OnTriggerEnter(engine::Collider* other) {
  if (isShowBegin || !placetriggers::IsPlayerBody(other)) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  sm->Play_BGM_TeddyShow();
  sm->LightUpDown(engine::Color(0.2f, 0.2f, 0.2f, 1.0f), 1);
  sm->LightChanged = true;
  // The beats begin 2 seconds after entry and the spotlight comes on at 2.7.
  Invoke("ShowStart", 2.0f);
  isShowBegin = true;
}

void Event_TeddyShowBegin::ShowStart() {
  TeddyBegin = true;
  // Zero marks the start of a new beat in FixedUpdate, so a small nonzero value keeps the first
  // step from counting one at once.
  TeddyVisibleFrame = 0.01f;
  Invoke("SpotLightVisible", 0.7f);
  SetEnabled(true);
}

void Event_TeddyShowBegin::FixedUpdate() {
  if (!TeddyBegin || TeddySuCnt >= TeddySu) return;
  // True on the step after a beat ran past BeatSeconds and was set to 0. With three beats of 1.5
  // seconds the show is over after about 4.5.
  if (TeddyVisibleFrame == 0) {
    ++TeddySuCnt;
    if (TeddySuCnt >= TeddySu) {
      TeddyBegin = false;
      TeddyShowed = true;
    }
  }
  TeddyVisibleFrame += engine::Time::fixedDeltaTime();
  if (TeddyVisibleFrame > BeatSeconds) TeddyVisibleFrame = 0;
}

void Event_TeddyShowBegin::SpotLightVisible() {
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    if (engine::GameObject* spot = sm->SpotLightShow.get()) spot->SetActive(true);
}

void Event_TeddyShowBegin::SpotLightUnVisible() {
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    if (engine::GameObject* spot = sm->SpotLightShow.get()) spot->SetActive(false);
}

void Event_TeddyShowBegin::CheckGameClear() {
  // An empty list would pass the loop below and grant the trophy with no teddy beaten.
  if (Clear || m_EnemyHealth.empty()) return;
  for (const auto& h : m_EnemyHealth) {
    const packages::controller::Health* health = h.get();
    // A teddy that is gone is down.
    if (health && health->currentHealth() > 0) return;
  }
  if (TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager"))
    trophies->MissionClear(static_cast<int>(Trophy::ID::Event_TeddyShowClear));
  Clear = true;
}

void Event_TeddyDieNotice::OnEnable() {
  // The callback holds this component's pointer, so OnDisable has to unregister it. A nonzero
  // token means it is registered already.
  if (!token_.value) token_.value = EventHandler::RegisterEvent(gameObject(), "OnDeath", [this] { OnDeath(); });
}

void Event_TeddyDieNotice::OnDisable() {
  EventHandler::UnregisterEvent(token_.value);
  token_.value = 0;
}

void Event_TeddyDieNotice::OnDeath() {
  if (Event_TeddyShowBegin* show = engine::Required(Event_TeddyShowBegin::Instance, "Event_TeddyShowBegin"))
    show->CheckGameClear();
}

}  // namespace game
