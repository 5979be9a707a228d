#pragma once
// The revive-by-video panel.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class CanvasPlayVideoAd : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasPlayVideoAd> Instance;
  void Awake() override { engine::ClaimInstance(this, Instance); }
};

}  // namespace game
