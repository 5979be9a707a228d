#pragma once
// A water volume of the town: it splashes only near the player (sound
// "Splash"), and only the player's entry hands its surface and fog distance to
// the underwater fog.
#include "packages/controller/Water.h"

namespace game {

class WaterVolume : public packages::controller::Water {
 public:
  // Squared distance from the player within which an entry is heard and seen.
  static constexpr float kSplashNear = 800.0f;

  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  bool ShouldSplash(engine::Collider* other) override;
  void PlaySplashSound(engine::Collider* other) override;
};

}  // namespace game
