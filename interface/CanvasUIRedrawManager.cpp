/*
 * Calls ChangeImage on each listed widget, passing over handles that are empty.
 */
#include "interface/CanvasUIRedrawManager.h"

#include "core/LocalizeUI.h"
#include "engine/core/GameObject.h"

namespace game {

void CanvasUIRedrawManager::RedrawUILocalize() {
  for (auto& widget : LocalizeUIs)
    if (LocalizeUI* w = widget.get()) w->ChangeImage();
}

}  // namespace game
