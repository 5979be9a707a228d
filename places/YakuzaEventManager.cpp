#include "places/YakuzaEventManager.h"

namespace game {

void YakuzaEventManager::Reset() {
  EnterKumityoShitsu = false;
  EnterJimusyo = false;
  if (auto* boss = Boss.get()) boss->SetActive(false);
}

void YakuzaEventManager::DestroyMob() {
  ObjCnt = 0;
  for (auto& h : Objs) {
    if (engine::GameObject* g = h.get()) {
      g->SetActive(false);
      engine::Destroy(g);
    }
  }
  Objs.clear();
}

void YakuzaEventManager::WeaponYakuzaRespawn() {
  if (WeaponYakuzaRespawnRunning) return;
  StartCoroutine(WeaponYakuzaRespawnRoutine());
}

engine::Routine YakuzaEventManager::WeaponYakuzaRespawnRoutine() {
  WeaponYakuzaRespawnRunning = true;
  // The armed fighters of the office are brought back by the raid's own code.
  co_await engine::NextFrame{};
  WeaponYakuzaRespawnRunning = false;
}

}  // namespace game
