#pragma once
// The "back to the title?" confirmation; its buttons are ButtonTitle and CloseThisWindow.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

namespace game {

class CanvasBackToTitle : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasBackToTitle> Instance;

  void Awake() override {
    engine::ClaimInstance(this, Instance);
    gameObject()->SetActive(false);
  }
};

}  // namespace game
