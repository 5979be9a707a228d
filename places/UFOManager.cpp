#include "places/UFOManager.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "places/EventNotice.h"

namespace game {

void UFOManager::CharacterBeginCheck() {
  const float t = eventnotice::GameTime();
  const bool window = t > 72000 || t < 10800;
  if (window && !Showed) {
    SetEnabled(false);
    if (!UFOPoints.empty() && UFO) {
      engine::Transform* p =
          UFOPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(UFOPoints.size())))].get();
      if (p) UFO->transform()->SetPositionAndRotation(p->position(), p->rotation());
    }
    CharacterShow();
  } else if (!window && Showed) {
    CharacterHide();
  }
}

void UFOManager::CharacterShow() { StartCoroutine(CharacterShowRoutine()); }

engine::Routine UFOManager::CharacterShowRoutine() {
  Showed = true;
  if (UFO) UFO->SetActive(true);
  co_return;
}

void UFOManager::CharacterHide() {
  if (UFO) UFO->SetActive(false);
  Showed = false;
}

}  // namespace game
