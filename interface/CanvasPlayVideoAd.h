#pragma once
// The revive-by-video panel.
#include "engine/Engine.h"

namespace game {

class CanvasPlayVideoAd : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasPlayVideoAd> Instance;
  void Awake() override { Instance = this; }
};

}  // namespace game
