#pragma once
// Turns a body into a ragdoll and back. So far only the state the town core reads.
#include "engine/Engine.h"

namespace game {

class RagdollGenerater : public engine::Behaviour {
 public:
  // The body is a ragdoll now.
  bool isRagDoll = false;
};

}  // namespace game
