#include "places/GaAI_GotoPoints.h"

#include "places/EventNotice.h"

namespace game {

void GaAI_GotoPoints::CharacterBeginCheck() {
  float x, y, z;
  if (!eventnotice::PlayerPosition(x, y, z)) return;
  // Only near the convenience store.
  if (!(x > -18.4f && x < 24.0f && y > -1.0f && z > -46.1f && z < 2.5f)) return;
  const float t = eventnotice::GameTime();
  const bool window = t > 55800 && t < 61200;
  if (window && !Showed)
    CharacterShow();
  else if (!window && Showed)
    CharacterHide();
}

void GaAI_GotoPoints::CharacterShow() { StartCoroutine(CharacterShowRoutine()); }

engine::Routine GaAI_GotoPoints::CharacterShowRoutine() {
  // The swarm itself is made by the moth event; the show marks it out.
  Showed = true;
  co_return;
}

void GaAI_GotoPoints::CharacterHide() { Showed = false; }

}  // namespace game
