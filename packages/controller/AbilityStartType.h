#pragma once

namespace packages::controller {

// How an ability is started: by the controller each physics step (Automatic),
// only by code (Manual), or by its input button.
enum class AbilityStartType { Automatic = 0, Manual = 1, ButtonDown = 2, DoublePress = 3 };

}  // namespace packages::controller
