#pragma once
// The town's light as the dump line shows it.
#include <nlohmann/json.hpp>

namespace game {
class SystemManager;
}

namespace app {

// {"sun":[r,g,b] (0-255), "fog":bool, "lamps_on":N}
nlohmann::json SkyDump(const game::SystemManager& sm);

}  // namespace app
