#include "interface/AdsManager.h"

namespace game {

void AdsManager::Awake() { Instance = this; }

void AdsManager::PlayMovieReward(float Tscale) {
  tScale = Tscale;
  if (VideoReady && VideoReady()) {
    if (PlayVideo) PlayVideo();
    return;
  }
  engine::Debug::Log("AdsManager: no rewarded video prepared");
}

}  // namespace game
