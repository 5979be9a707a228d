/*
 * Turns pages by hiding the current one, moving NowPage and showing the new one, so one page at
 * most is on. That rests on Awake having switched all of them off first.
 */
#include "interface/CanvasHelpManager.h"

#include <algorithm>
#include <string>

#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/ui/Text.h"

namespace game {

void CanvasHelpManager::Awake() {
  engine::ClaimInstance(this, Instance);
  MaxPage = static_cast<int>(Pages.size()) - 1;
  if (engine::Text* t = PageMax.get()) t->text = "/ " + std::to_string(Pages.size());
  for (auto& page : Pages)
    if (engine::GameObject* g = page.get()) g->SetActive(false);
  panel()->SetActive(false);
}

// With no pages the range check switches nothing, but the page number is still written.
void CanvasHelpManager::ShowPage(bool shown) {
  if (NowPage >= 0 && NowPage < static_cast<int>(Pages.size()))
    if (engine::GameObject* g = Pages[static_cast<size_t>(NowPage)].get()) g->SetActive(shown);
  if (shown)
    if (engine::Text* t = PageText.get()) t->text = std::to_string(NowPage + 1);
}

void CanvasHelpManager::Show() {
  panel()->SetActive(true);
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->SousaCanvasActive(false);
  ShowPage(true);
}

void CanvasHelpManager::NextPage() {
  ShowPage(false);
  // With 3 pages MaxPage is 2, so going on from index 2 wraps to 0.
  NowPage = NowPage + 1 > MaxPage ? 0 : NowPage + 1;
  ShowPage(true);
}

void CanvasHelpManager::PrevPage() {
  ShowPage(false);
  // An empty list has MaxPage -1; the clamp keeps NowPage at 0.
  NowPage = NowPage - 1 < 0 ? std::max(MaxPage, 0) : NowPage - 1;
  ShowPage(true);
}

}  // namespace game
