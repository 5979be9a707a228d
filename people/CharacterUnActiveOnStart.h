#pragma once
// Hides its own object in its first frame, once.
#include "engine/core/GameObject.h"

namespace game {

class CharacterUnActiveOnStart : public engine::Behaviour {
 public:
  bool Started = false;

  void Update() override;
};

}  // namespace game
