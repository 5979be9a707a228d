#include "places/ChapelEventManager.h"

#include "places/EventNotice.h"

namespace game {

namespace {
constexpr int kTrophyEventWedding1 = 41;
}

void ChapelEventManager::CharacterBeginCheck() {
  const float t = eventnotice::GameTime();
  const bool window = t > 64800 && t < 75600;
  if (window) {
    if (!EventBegined) {
      EventBegined = true;
      if (!eventnotice::TrophyCleared(kTrophyEventWedding1))
        eventnotice::Show("ウエディングチャペルで挙式!", "\n18:00-21:00");
    }
    float x, y, z;
    if (!Showed && eventnotice::PlayerPosition(x, y, z) && x > 250.0f && x < 321.0f && y > 5.9f && z > -229.0f &&
        z < -54.0f)
      CharacterShow();
  } else if (Showed) {
    CharacterHide();
  }
}

void ChapelEventManager::CharacterShow() { StartCoroutine(CharacterShowRoutine()); }

engine::Routine ChapelEventManager::CharacterShowRoutine() {
  Showed = true;
  co_return;
}

void ChapelEventManager::CharacterHide() { Showed = false; }

}  // namespace game
