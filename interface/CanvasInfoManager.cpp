#include "interface/CanvasInfoManager.h"

#include "core/SystemManager.h"

namespace game {

void CanvasInfoManager::MessageProcessingShow(bool bl) {
  // Only showing restarts the town manager's 3 s timer: the timer's own hide call
  // would otherwise set it going again every 3 s for good.
  if (bl && SystemManager::Instance) SystemManager::Instance->MessageProcessTimePlus();
  if (engine::GameObject* ind = MessageProcessing.get(); ind && ind->activeSelf() != bl) ind->SetActive(bl);
}

}  // namespace game
