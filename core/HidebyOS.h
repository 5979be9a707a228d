#pragma once
// Hides its object in the build it is marked for. The game is built for
// Android, so the Android mark hides; the iOS mark is kept for the scenes only.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class HidebyOS : public engine::Behaviour {
 public:
  bool ON = true;
  bool Android = false;
  bool iOS = false;

  void Awake() override {
    if (ON && Android) gameObject()->SetActive(false);
  }
};

}  // namespace game
