/*
 * Builds the item catalogue and then the bag menu, which starts hidden. Its buttons pass their own
 * numbers on as answers, and the bag manager gets both the panel to show and the list of options.
 */
#include "content/TownItems.h"

#include <string>

#include "content/Widgets.h"
#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "people/ButtonSentakuSi.h"
#include "people/SentakusiCommandManager.h"
#include "places/ItemCatalogue.h"
#include "places/ItemListManager.h"
#include "places/ItemSub.h"

namespace content {

using engine::GameObject;

namespace {

// The bag menu: one option per bag entry (a bag holds ten); a press stores the
// option's number as the answer of the open list.
void BuildBagMenu() {
  GameObject* canvas = widgets::Canvas("CanvasItemList", 30);
  auto* bag = canvas->AddComponent<game::ItemListManager>();
  GameObject* panel = widgets::Panel(canvas, "ItemListPanel", {0.5f, 0.5f}, {600, 620}, {0, 0},
                                     engine::Color{0, 0, 0, 0.6f});
  auto* list = panel->AddComponent<game::SentakusiCommandManager>();
  for (int n = 1; n <= game::CharacterStatus::kItemMax; ++n) {
    // Rows step down by 58, 52 for the button and 6 between: option 1 sits at 275 and option 10 at
    // 275 - 522 = -247, within the panel's 310 either way.
    engine::Button* option = widgets::Button(panel, "Item" + std::to_string(n), {0.5f, 0.5f}, {520, 52},
                                             {0, 275.0f - 58.0f * static_cast<float>(n - 1)}, "");
    auto* press = option->gameObject()->AddComponent<game::ButtonSentakuSi>();
    // n is copied, so each button keeps its own number; the handle makes a press do nothing once
    // the component is gone.
    option->onClick.AddListener([press = engine::Handle<game::ButtonSentakuSi>(press), n] {
      if (press) press->OnSentakuPress(n);
    });
    list->Sentakusi.emplace_back(option->gameObject());
  }
  bag->ListCanvas = panel;
  bag->m_Sentakusi = list;
  panel->SetActive(false);
}

}  // namespace

void BuildTownItems(game::SystemManager*) {
  game::BuildItemManager(game::ItemCatalogue::Shipped());
  BuildBagMenu();
}

}  // namespace content
