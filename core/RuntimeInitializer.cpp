#include "core/RuntimeInitializer.h"

#include <string>

#include "engine/Engine.h"

namespace game {

void RuntimeInitializer::InitializeBeforeSceneLoad() {
  for (const char* path : ManagerTemplates) {
    engine::GameObject* original = engine::Resources::Load(path);
    if (!original) {
      // Resources::Load has named the path; the run goes on without that manager.
      engine::Debug::LogError(std::string("RuntimeInitializer: no manager template at \"") + path + "\"");
      continue;
    }
    engine::GameObject* go = engine::Instantiate(original);
    if (go) engine::DontDestroyOnLoad(go);
  }
}

}  // namespace game
