#include "places/ShoppingTrigger.h"

#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"

namespace game {

void ShoppingTrigger::ShoppingCanvasShow() {
  engine::Time::SetTimeScale(0);
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager"))
    systemManager->SetDragThreshold(ListDragThreshold);
  // The purchase list itself (its rows and prices) comes with the shops.
  if (auto* canvas = ShopCanvas.get()) canvas->SetActive(true);
}

}  // namespace game
