/*
 * Brings one UFO object out at night and puts it away by day, reusing that object instead of
 * spawning a copy. CharacterBeginCheck starts the show routine or the hide from the clock; the
 * routine fills m_Health and enables the component, and Update then watches that list until the
 * UFO is dead and clears the trophy.
 */
#include "places/UFOManager.h"

#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "packages/controller/Health.h"
#include "packages/controller/ObjectPool.h"

namespace game {

namespace {
constexpr int kTrophyUFO = static_cast<int>(Trophy::ID::Event_UFO);

// The main music again unless a fight or a dance holds the music.
void MainMusicUnlessBusy() {
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->BattleCheckBGM();
}
}  // namespace

engine::Transform* UFOManager::RandomPoint() const {
  if (UFO_RandomPoint.empty()) return nullptr;
  return UFO_RandomPoint[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(UFO_RandomPoint.size())))]
      .get();
}

void UFOManager::CharacterBeginCheck() {
  const float t = GameTime();
  // The window spans midnight, hence the "or": in seconds, 79200 (22:00) and 3600 (1:00) are
  // inside, while 10800 (3:00) itself is outside.
  if (t > 72000 || t < 10800) {
    if (Showed) return;
    SetEnabled(false);
    // While the hostile switch is off this repeats each check: the hidden UFO moves, nothing shows.
    if (engine::GameObject* ufo = UFOObj.get())
      if (const engine::Transform* p = RandomPoint()) ufo->transform()->SetPositionAndRotation(p->position(), p->rotation());
    CharacterShow();
  } else if (Showed) {
    CharacterHide();
  }
}

void UFOManager::CharacterShow() { StartShow(CharacterShowRoutine()); }

engine::Routine UFOManager::CharacterShowRoutine() {
  if (!HostileOn()) co_return;
  // Set before the wait, so a check that falls within it does not start a second show.
  Showed = true;
  if (engine::GameObject* ufo = UFOObj.get()) {
    ufo->SetActive(true);
    if (auto* h = ufo->GetComponent<packages::controller::Health>()) m_Health.push_back(h);
  }
  co_await engine::WaitForSeconds{0.1f};
  if (m_Health.empty() || !m_Health[0]) co_return;
  if (m_Health[0]->currentHealth() > 0) SetEnabled(true);
  Notice("謎の飛行物体出現！", "\n20:00-3:00", kTrophyUFO);
}

void UFOManager::Update() {
  if (!Showed || GameClear) return;
  const int f = FrameCnt();
  if (f != 3 && f != 18) return;
  if (!AllDead(m_Health)) return;
  engine::Debug::Log("Trophy m_Health.Count " + std::to_string(m_Health.size()));
  if (TrophyManager* tm = engine::Required(TrophyManager::Instance, "TrophyManager")) tm->MissionClear(kTrophyUFO);
  // CharacterHide leaves this set, so later nights bring the UFO back without a second clear.
  GameClear = true;
  SetEnabled(false);
  MainMusicUnlessBusy();
}

void UFOManager::CharacterHide() {
  // Cancels a show still in its 0.1 second wait before the health list it would read is emptied.
  StopShow();
  MainMusicUnlessBusy();
  for (auto& r : RobotS)
    if (engine::GameObject* go = r.get()) packages::controller::ObjectPool::Return(go);
  RobotS.clear();
  m_Health.clear();
  if (engine::GameObject* ufo = UFOObj.get()) ufo->SetActive(false);
  Showed = false;
}

}  // namespace game
