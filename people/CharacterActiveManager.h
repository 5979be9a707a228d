#pragma once
// Shows the characters of its list one per frame, so many bodies appearing at
// once do not all wake in the same frame.
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class CharacterActiveManager : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::GameObject>> ActiveCharacters;
  int Cnt = 0;
  int Max = 0;

  void Awake() override;
  void Update() override;
};

}  // namespace game
