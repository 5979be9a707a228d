#include "interface/DoNextdayReward.h"

#include "engine/storage/SaveStore.h"

namespace game {

bool DoNextdayReward::Permitted() { return engine::Prefs::GetInt("PermitGiveReward", 0) == 1; }

void DoNextdayReward::Start() {
  if (!Permitted()) return;
  // CharaMakeManager.UnlockCloth(16), UnlockHair(16), UnlockGlasses(8) and
  // UnlockAcce(3) give the gift once the maker's lock records exist.
  engine::Debug::Log("DoNextdayReward: gift permitted");
}

}  // namespace game
