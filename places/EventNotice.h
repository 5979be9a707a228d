#pragma once
// The event banners the timed events queue on the town HUD.
#include <string>
#include <vector>

namespace game::eventnotice {

// Queues `key` (looked up in the event table) followed by `hours`.
void Show(const std::string& key, const std::string& hours);
// The texts the events queued in this town load, oldest first (none while
// the event-notice option is off).
const std::vector<std::string>& Given();
// True while the trophy of that identity is cleared (false without a trophy list).
bool TrophyCleared(int tid);
// The player's position, from the town manager (false without one).
bool PlayerPosition(float& x, float& y, float& z);
float GameTime();

}  // namespace game::eventnotice
