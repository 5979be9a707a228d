#pragma once
// A loose prop that clatters when struck hard near the player and is cleared
// away a while after its last such hit.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ColliderSound : public engine::Behaviour {
 public:
  // Squared contact speed a hit must exceed, squared distance to the player it
  // must be within, and seconds from the last hit until the prop is hidden.
  static constexpr float kHitSpeedSqr = 20.0f;
  static constexpr float kHearDistanceSqr = 500.0f;
  static constexpr float kHideDelay = 180.0f;

  // Effect played on a hit; empty plays none.
  std::string soundfile = "hit1";

  static void RegisterMethods(engine::MethodTable& m);
  void OnCollisionEnter(const engine::Collision& c) override;
  void DestroyObj();
};

}  // namespace game
