/*
 * Claims the shared instance slot and only then marks its object to survive scene loads.
 */
#include "core/DontDestroy.h"

#include "engine/core/Instance.h"

namespace game {

void DontDestroy::Awake() {
  if (!engine::ClaimInstance(this, Instance, engine::Claim::KeepFirstObject, "DontDestroy")) return;
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
