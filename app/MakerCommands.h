#pragma once
// Script commands of the character maker (maker_set) and what dump shows of
// the looks: the maker's record while it exists, and the model and looks of
// the player bodies in town.
#include <nlohmann/json_fwd.hpp>

namespace app {

void RegisterMakerCommands();

// "maker", "player_body" and "bodies" of the dump line (each only when there is one).
nlohmann::json LooksDump();

}  // namespace app
