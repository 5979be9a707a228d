#pragma once
// The town's items: the catalogue, the bag menu and the pickups lying about.
namespace game {
class SystemManager;
}

namespace content {

// The catalogue from items/catalogue.json, the bag menu, and the pickups of
// items/pickups.json handed to the pickup managers, which must be built
// (content/TownSaveObjects).
void BuildTownItems(game::SystemManager* sm);

}  // namespace content
