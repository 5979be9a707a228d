#include "places/SuiroGaikotuManager.h"

#include "places/EventNotice.h"

namespace game {

void SuiroGaikotuManager::CharacterBeginCheck() {
  float x, y, z;
  if (!eventnotice::PlayerPosition(x, y, z)) return;
  if (!Showed && x > 274.6f && x < 307.2f && y < 1.4f && z > 42.0f && z < 93.6f) CharacterShow();
}

void SuiroGaikotuManager::CharacterShow() { StartCoroutine(CharacterShowRoutine()); }

engine::Routine SuiroGaikotuManager::CharacterShowRoutine() {
  Showed = true;
  co_return;
}

void SuiroGaikotuManager::CharacterHide() { Showed = false; }

}  // namespace game
