#pragma once

namespace packages::controller {

// How an active ability is stopped: by the controller each physics step once it
// allows it (Automatic), only by code or itself (Manual), or by its input button.
enum class AbilityStopType { Automatic = 0, Manual = 1, ButtonUp = 2, ButtonToggle = 3 };

}  // namespace packages::controller
