#pragma once
// The town's objects that saving and loading work through.
namespace game {
class SystemManager;
}

namespace content {

// The roster (whose student-count option is saved), the money and item pickup
// managers with the pickups the town places (none yet, so their flag lists are
// saved empty), the system-message panel that shows the save notices, and the
// pick-up ability of the two player bodies (the weapon-shop hint looks for it).
void BuildTownSaveObjects(game::SystemManager* sm);

}  // namespace content
