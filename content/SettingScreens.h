#pragma once
// The town's menu screens: the game menu (status, trophies, save, help, warps,
// the system settings, the title, back), the system settings (volumes, view
// distance, look speed, options and the hide switches), help and the
// back-to-title question.
namespace game {
class SystemManager;
}

namespace content {

// Fills the manager's settings canvases; the warp list is read from the town's warp points.
void BuildSettingScreens(game::SystemManager* sm);
// After the whole town is built: puts the roster's people under the groups the
// switches hide, gives the on-screen buttons' captions both languages and lists
// every language widget of the town with its redraw manager.
void FinishTownMenus(game::SystemManager* sm);

}  // namespace content
