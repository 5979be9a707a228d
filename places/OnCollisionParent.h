#pragma once
// A moving platform: the player touching it rides along as its child and is
// handed back to its usual parent when the contact ends.
#include "engine/core/Component.h"

namespace game {

class OnCollisionParent : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionExit(const engine::Collision& c) override;
};

}  // namespace game
