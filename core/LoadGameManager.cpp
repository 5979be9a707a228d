#include "core/LoadGameManager.h"

#include "core/Singleton.h"

namespace game {

LoadGameManager* LoadGameManager::Instance() { return FindInstance(instance_); }

void LoadGameManager::Awake() {
  if (!KeepFirstInstance(this, instance_, "LoadGameManager")) return;
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
