/*
 * Update activates the entry at Cnt and steps on each frame, then disables the component at Max,
 * which Awake took from the list.
 */
#include "people/CharacterActiveManager.h"

namespace game {

void CharacterActiveManager::Awake() {
  Max = static_cast<int>(ActiveCharacters.size());
  if (Max == 0) SetEnabled(false);
}

void CharacterActiveManager::Update() {
  if (Cnt < Max && Cnt < static_cast<int>(ActiveCharacters.size()))
    if (engine::GameObject* go = ActiveCharacters[static_cast<size_t>(Cnt)].get()) go->SetActive(true);
  ++Cnt;
  if (Cnt >= Max) SetEnabled(false);
}

}  // namespace game
