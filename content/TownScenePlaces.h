#pragma once
// The town's shops, the sushi shop, the shrine's offering box and the
// collection quest, put on the places the layout names.
#include "content/TownLayout.h"

namespace game {
class SystemManager;
}

namespace content {

void WireTownPlaces(const TownLayout& layout, game::SystemManager* sm);

}  // namespace content
