#pragma once
// A collectable that may make an effect on itself when picked up.
#include "engine/core/Component.h"

namespace game {

class GetTriggerCollection : public engine::Behaviour {
 public:
  bool MakeParticleFlag = false;
  // A ParticleManager::Ptype value.
  int ptype = 0;
};

}  // namespace game
