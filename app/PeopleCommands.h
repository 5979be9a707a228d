#pragma once
// Script commands of the town's people: `npc N` (one character's brain and
// body), `people` (counts over every brain) and `npc_goto N X Z` (sends a
// character to a point by its own movement, as a timetable entry would).
#include <nlohmann/json.hpp>

namespace game {
class CharacterAI;
}

namespace app {

void RegisterPeopleCommands();

// The line `npc N` prints for one brain.
nlohmann::json NpcLine(const game::CharacterAI& ai);
// The line `people` prints.
nlohmann::json PeopleLine();

}  // namespace app
