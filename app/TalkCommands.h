#pragma once
// The talk commands: talking to a character by number, and what the talk menu shows.
#include <nlohmann/json.hpp>

namespace app {

void RegisterTalkCommands();
// "talk": the talk partner and the visible command buttons of the open menu.
nlohmann::json TalkDump();

}  // namespace app
