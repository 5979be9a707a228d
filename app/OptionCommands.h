#pragma once
// What dump shows of the options (every toggle's value and the volumes), and the sliders.
#include <nlohmann/json.hpp>

namespace app {

// The "options" object of the dump line; null for values whose manager is missing.
nlohmann::json OptionsDump();
// `slide NAME VALUE`: moves the shown slider NAME to VALUE (0..1), as a finger would.
void RegisterOptionCommands();

}  // namespace app
