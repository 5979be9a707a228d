/*
 * Hands the party trophy's id to the inherited clear check each frame; the show coroutine ends at
 * once.
 */
#include "places/BeachBBQManager.h"

#include "core/TrophyManager.h"

namespace game {

void BeachBBQManager::Update() { ClearCheck(1, 16, static_cast<int>(Trophy::ID::Event_PartyPeople)); }

void BeachBBQManager::CharacterShow() { StartShow(CharacterShowRoutine()); }

engine::Routine BeachBBQManager::CharacterShowRoutine() { co_return; }

}  // namespace game
