#pragma once
// Script commands of the save: save, give_item, set_like; and what dump shows
// of what a save keeps (the played body's bag, the others' liking for it).
#include <nlohmann/json_fwd.hpp>

namespace app {

void RegisterSaveCommands();

// "bag" and "likes" of the dump line.
nlohmann::json SaveDump();

}  // namespace app
