#include "interface/DoNextdayReward.h"

#include "engine/storage/SaveStore.h"

namespace game {

bool DoNextdayReward::Permitted() { return engine::Prefs::GetInt("PermitGiveReward", 0) == 1; }

void DoNextdayReward::Start() {
  if (!Permitted()) return;
  // PENDING(CharaMakeManager): UnlockCloth(16), UnlockHair(16), UnlockGlasses(8)
  // and UnlockAcce(3) give the gift.
  engine::Debug::Log("DoNextdayReward: gift permitted");
}

}  // namespace game
