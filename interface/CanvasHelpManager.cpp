#include "interface/CanvasHelpManager.h"
#include "engine/core/Hook.h"

#include "core/SystemManager.h"
#include "engine/ui/Text.h"

namespace game {

void CanvasHelpManager::Show() {
  if (nowPage < 0 || nowPage >= static_cast<int>(Pages.size())) nowPage = 0;
  for (size_t i = 0; i < Pages.size(); ++i)
    if (engine::GameObject* page = Pages[i].get()) page->SetActive(static_cast<int>(i) == nowPage);
  engine::GameObject* panel = Panel ? Panel.get() : gameObject();
  panel->SetActive(true);
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->SousaCanvasActive(false);
  if (auto* t = PageText.get()) t->text = std::to_string(nowPage + 1);
}

}  // namespace game
