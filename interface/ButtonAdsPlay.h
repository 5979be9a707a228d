#pragma once
// A button that carries a video mark.
#include "engine/core/Component.h"

namespace game {

class ButtonAdsPlay : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> PlayMark;
  void SetPlayMark(bool bl);
};

}  // namespace game
