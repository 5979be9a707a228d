/*
 * Claims the single instance, keeping the first, and gives it ten empty slots.
 */
#include "characters/CharaMakeTPCManager.h"

#include "engine/core/Instance.h"

namespace game {

void CharaMakeTPCManager::Awake() {
  if (!engine::ClaimInstance(this, Instance, engine::Claim::KeepFirst, "CharaMakeTPCManager")) return;
  Characters.assign(Slots, {});
}

}  // namespace game
