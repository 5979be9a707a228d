#pragma once
// The amusement park's music volume: the park's music while the player is in it,
// the town's music of the hour again when the player leaves.
#include "engine/core/Component.h"

namespace game {

class BGM_Trigger_Yuenchi : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
