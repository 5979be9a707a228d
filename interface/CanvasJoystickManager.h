#pragma once
// The first start's chooser between the look stick and the touch pad; its two
// buttons hide it again.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

namespace game {

class CanvasJoystickManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasJoystickManager> Instance;

  void Awake() override {
    engine::ClaimInstance(this, Instance);
    gameObject()->SetActive(false);
  }
};

}  // namespace game
