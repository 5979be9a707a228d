/*
 * Sorts the enabled screen-space root canvases front to back and searches them for a button to
 * press. Find settles on the first canvas that holds an interactable widget, and CloseFront clicks
 * what it returns.
 */
#include "app/window/ScreenClose.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace app {
namespace {

bool IsCloseName(const std::string& n) {
  return n == "Close" || n == "CloseButton" || n == "ButtonClose" || n == "Back" || n == "BackButton" ||
         n == "ButtonBack";
}

}  // namespace

engine::Button* ScreenClose::Find() {
  std::vector<engine::Canvas*> roots;
  for (engine::Canvas* c : engine::Canvas::enabledCanvases())
    if (c->isRootCanvas() && c->isActiveAndEnabled() && c->renderMode() != engine::RenderMode::WorldSpace)
      roots.push_back(c);
  // Front first; between equal orders the one enabled later is drawn in front.
  std::sort(roots.begin(), roots.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->enableOrder() > b->enableOrder();
  });
  for (engine::Canvas* canvas : roots) {
    bool widgets = false;
    for (engine::Selectable* s : canvas->gameObject()->GetComponentsInChildren<engine::Selectable>(false)) {
      // A widget that is not interactable does not count, so a canvas holding only such widgets is
      // passed over and the next one behind is tried.
      if (!s->IsInteractable()) continue;
      widgets = true;
      if (auto* b = dynamic_cast<engine::Button*>(s); b && IsCloseName(b->gameObject()->name)) return b;
    }
    if (widgets) return nullptr;
  }
  return nullptr;
}

bool ScreenClose::CloseFront() {
  engine::Button* b = Find();
  // Click's own result is passed on, so a button that was found can still give false.
  return b && b->Click();
}

}  // namespace app
