#pragma once
// The town's shops, the sushi shop, the shrine's offering box and the
// collection quest, put on the places the layout names.
#include <string>
#include <vector>

#include "characters/GenericAction.h"
#include "content/TownLayout.h"

namespace game {
class SystemManager;
}

namespace content {

void WireTownPlaces(const TownLayout& layout, game::SystemManager* sm);

// A café dish as served: its prop template, the menu entry giving its recovery
// and how it is eaten.
struct CafeDishRow {
  std::string prop, item;
  game::GenericAction::Type action = game::GenericAction::Type::None;
  int line = 0;
};
std::vector<CafeDishRow> ParseCafeDishes(const std::string& text, const std::string& file,
                                         std::vector<std::string>* errors);
// The café's dishes made edible, the park's slide and cans, the pool's helpers
// and the rideable parade float.
void WireTownPlayThings(const TownLayout& layout);

}  // namespace content
