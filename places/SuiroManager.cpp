/*
 * Tracks progress through the markers as a signed count whose sign is the direction.
 */
#include "places/SuiroManager.h"

#include "core/TrophyManager.h"
#include "engine/core/Hook.h"

namespace game {

void SuiroManager::SuiroEnter(int num) {
  const int s = SuiroTuka;
  if (s == 4 || s == -4) {
    // Already done: the trophy list ignores a cleared trophy.
  } else if (s >= 0 && num == s + 1) {
    SuiroTuka = num;
  } else if (s <= 0 && num == 4 + s) {
    // Downstream, a count of -1 expects marker 4 - 1 = 3 and becomes -2.
    SuiroTuka = s - 1;
  } else {
    return;
  }
  if (SuiroTuka == 4 || SuiroTuka == -4)
    if (TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager"))
      trophies->MissionClear(static_cast<int>(Trophy::ID::Suiro));
}

}  // namespace game
