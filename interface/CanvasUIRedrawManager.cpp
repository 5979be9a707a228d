#include "interface/CanvasUIRedrawManager.h"

namespace game {

void CanvasUIRedrawManager::RedrawUILocalize() {
  // Each listed widget's LocalizeUI.ChangeImage runs here once the language widgets exist.
  engine::Debug::Log("RedrawUILocalize: " + std::to_string(LocalizeUIs.size()) + " widgets");
}

}  // namespace game
