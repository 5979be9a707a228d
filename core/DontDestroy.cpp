#include "core/DontDestroy.h"

#include "core/Singleton.h"

namespace game {

void DontDestroy::Awake() {
  if (!KeepFirstObject(this, singleton, "DontDestroy")) return;
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
