#pragma once
// Script commands of fighting: hit, heal, npc; and what dump shows of the
// played body's health and the kill counter.
#include <nlohmann/json.hpp>

namespace app {

void RegisterFightCommands();

// "health", "shield" and "kills" of the dump line.
nlohmann::json FightDump();

}  // namespace app
