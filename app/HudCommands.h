#pragma once
// What dump shows of the player's interface: the controls' layout, the camera
// mode, the pause, the cleared trophies and the played body.
#include <nlohmann/json.hpp>

namespace app {

// "hud", "camera", "paused", "trophies" and "body" of the dump line (always an object).
nlohmann::json HudDump();

}  // namespace app
