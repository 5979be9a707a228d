#include "core/TrophyManager.h"

namespace game {

void TrophyManager::MissionClear(int tid) {
  for (Trophy& t : trophys) {
    if (t.tID != tid || t.Clear) continue;
    t.Clear = true;
    engine::Debug::Log("Trophy cleared: " + std::to_string(tid));
  }
}

bool TrophyManager::MissionCheck(int tid) const {
  for (const Trophy& t : trophys)
    if (t.tID == tid) return t.Clear;
  return false;
}

}  // namespace game
