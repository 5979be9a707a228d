/*
 * The copy that wins the instance slot keeps its object across scene loads.
 */
#include "core/LoadGameManager.h"

#include "engine/core/Instance.h"

namespace game {

void LoadGameManager::Awake() {
  if (!engine::ClaimInstance(this, Instance, engine::Claim::KeepFirst, "LoadGameManager")) return;
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
