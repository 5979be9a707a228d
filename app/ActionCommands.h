#pragma once
// Script commands of everyday actions: act (sit, lie down, eat, drink, train,
// carry ... as the Action button would), stand; and what dump shows of them.
#include <nlohmann/json.hpp>

namespace app {

void RegisterActionCommands();

// "action", "swimming" and "diving" of the dump line (always an object).
nlohmann::json ActionDump();

}  // namespace app
