#include "interface/CanvasUIRedrawManager.h"

namespace game {

void CanvasUIRedrawManager::RedrawUILocalize() {
  // PENDING(LocalizeUI): each listed widget's LocalizeUI.ChangeImage runs here.
  engine::Debug::Log("RedrawUILocalize: " + std::to_string(LocalizeUIs.size()) + " widgets");
}

}  // namespace game
