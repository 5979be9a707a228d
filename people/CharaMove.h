#pragma once
// A moving dummy body; at start it may carry a sleep or a fun mark.
#include "engine/core/GameObject.h"

namespace game {

class CharaMove : public engine::Behaviour {
 public:
  bool ParticleZZZ = false;
  bool ParticleFun = false;

  void Start() override;
};

}  // namespace game
