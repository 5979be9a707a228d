#include "places/SentaiManager.h"

#include "places/EventNotice.h"

namespace game {

void SentaiManager::CharacterBeginCheck() {
  float x, y, z;
  if (!eventnotice::PlayerPosition(x, y, z)) return;
  // Only inside the park.
  if (!(x > -50.0f && x < 19.0f && y > -0.1f && z > -171.0f && z < 93.0f)) return;
  const float t = eventnotice::GameTime();
  const bool window = t > 61200 && t < 75600;
  if (window && !Showed)
    CharacterShow();
  else if (!window && Showed)
    CharacterHide();
}

void SentaiManager::CharacterShow() { StartCoroutine(CharacterShowRoutine()); }

engine::Routine SentaiManager::CharacterShowRoutine() {
  Showed = true;
  co_return;
}

// The show runs once per town load: hiding leaves Showed set.
void SentaiManager::CharacterHide() {}

}  // namespace game
