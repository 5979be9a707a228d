#pragma once
// The town's items: the catalogue, the bag menu and the pickups lying about.
namespace game {
class SystemManager;
}

namespace content {

// The catalogue built from items/catalogue.json. The pickup managers must be
// built (content/TownSaveObjects).
void BuildTownItems(game::SystemManager* sm);

}  // namespace content
