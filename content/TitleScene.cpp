#include "content/Scenes.h"
#include "engine/Engine.h"

namespace content {
namespace {

// Says the title scene is up; the title screen itself comes with the start-up flow.
class TitleBoot : public engine::Behaviour {
 public:
  void Start() override { engine::Debug::Log("Title scene started"); }
};

}  // namespace

void RegisterTitleScene() {
  engine::SceneManager::Register("Title", [] {
    auto* go = engine::GameObject::Create("TitleBoot");
    go->AddComponent<TitleBoot>();
  });
}

}  // namespace content
