#include "interface/AdsManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

namespace game {

void AdsManager::Awake() { engine::ClaimInstance(this, Instance); }

void AdsManager::PlayMovieReward(float Tscale) {
  tScale = Tscale;
  if (VideoReady && VideoReady()) {
    if (PlayVideo) PlayVideo();
    return;
  }
  engine::Debug::Log("AdsManager: no rewarded video prepared");
}

}  // namespace game
