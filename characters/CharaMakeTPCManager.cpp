#include "characters/CharaMakeTPCManager.h"

#include "core/Singleton.h"

namespace game {

void CharaMakeTPCManager::Awake() {
  if (!KeepFirstInstance(this, Instance, "CharaMakeTPCManager")) return;
  Characters.assign(Slots, {});
}

}  // namespace game
