#pragma once
// A survey marker for laying out a scene: writes its position to the debug log every frame.
#include "engine/core/GameObject.h"

namespace game {

class ZahyoTyousa : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace game
