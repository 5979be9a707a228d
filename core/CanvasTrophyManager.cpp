#include "core/CanvasTrophyManager.h"

#include "core/SystemManager.h"

namespace game {

void CanvasTrophyManager::Show() {
  // The page scrolls: buttons must not take a drag for a press.
  if (SystemManager::Instance) SystemManager::Instance->SetDragThreshold_ScrollView();
  if (engine::GameObject* panel = Panel.get()) panel->SetActive(true);
}

}  // namespace game
