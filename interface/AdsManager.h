#pragma once
// The rewarded-video network: plays its video when one is prepared.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class AdsManager : public engine::Behaviour {
 public:
  static inline engine::Handle<AdsManager> Instance;
  // Asked whether a video is prepared and told to play it; unset off the device.
  static inline std::function<bool()> VideoReady;
  static inline std::function<void()> PlayVideo;

  bool initialized = false;
  // The time scale to restore when the video ends; -1 leaves it alone.
  float tScale = -1.0f;

  void Awake() override;
  void PlayMovieReward(float Tscale);
};

}  // namespace game
