#pragma once
// The town's two settings screens: the game menu (status, trophies, save, warps,
// the system settings, the title, back) and the system settings (volumes and
// the hide options).
namespace game {
class SystemManager;
}

namespace content {

// Fills the manager's settings canvases; the warp list is read from the town's warp points.
void BuildSettingScreens(game::SystemManager* sm);

}  // namespace content
