#pragma once
// Keeps its object across scene loads. The scene that brings it comes back
// (the title), so every later holder destroys its own object.
#include "engine/core/Component.h"

namespace game {

class DontDestroy : public engine::Behaviour {
 public:
  static inline engine::Handle<DontDestroy> Instance;

  void Awake() override;
};

}  // namespace game
