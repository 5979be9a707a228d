#pragma once
// The game's own script commands for headless runs: dump, walk, warp, lang, scene.
#include <string>

namespace app {

class Runner;

void RegisterGameCommands();

// The town's state as one JSON line (what `dump` prints).
std::string DumpLine();

}  // namespace app
