#include "places/SyogaibutuManager.h"

namespace game {

void SyogaibutuManager::SegwayRide(bool on) {
  if (NowCheckPoint < 0 || NowCheckPoint >= static_cast<int>(CheckPoints.size())) return;
  if (engine::GameObject* cp = CheckPoints[static_cast<size_t>(NowCheckPoint)].get()) cp->SetActive(on);
}

}  // namespace game
