#include "interface/DoNextdayReward.h"

#include "characters/CharaMakeManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveStore.h"

namespace game {

bool DoNextdayReward::Permitted() { return engine::Prefs::GetInt("PermitGiveReward", 0) == 1; }

void DoNextdayReward::Start() {
  if (!Permitted()) return;
  // The maker reads the stored locks when it is made, before any start, so
  // these unlocks add to them instead of writing the defaults back.
  CharaMakeManager* maker = CharaMakeManager::Instance.get();
  if (!maker) {
    engine::Debug::LogWarning("DoNextdayReward: no maker to give the gift to");
    return;
  }
  engine::Debug::Log("DoNextdayReward: gift permitted");
  maker->UnlockCloth(16);
  maker->UnlockHair(16);
  maker->UnlockGlasses(8);
  maker->UnlockAcce(3);
}

}  // namespace game
