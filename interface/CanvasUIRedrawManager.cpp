#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "interface/CanvasUIRedrawManager.h"

namespace game {

void CanvasUIRedrawManager::RedrawUILocalize() {
  // PENDING(LocalizeUI): each listed widget's LocalizeUI.ChangeImage runs here.
  engine::Debug::Log("RedrawUILocalize: " + std::to_string(LocalizeUIs.size()) + " widgets");
}

}  // namespace game
