#pragma once
// The loading screen between the title and the town: loads the town in the
// background with its activation held, shows the progress, then lets it in.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class LaunchLoad : public engine::Behaviour {
 public:
  static constexpr const char* TownScene = "quillworld";
  // The background load stops at this progress until it may activate.
  static constexpr float HeldProgress = 0.9f;

  std::shared_ptr<engine::AsyncOperation> async;
  engine::Handle<engine::GameObject> loadUI;
  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::Text> NowLoadText;
  engine::Handle<engine::Text> VerText;
  // [0] shown for Japanese, [1] for every other language.
  std::vector<engine::Handle<engine::GameObject>> LocalizeText;
  // Frames waited after loading.
  int z = 0;

  void Start() override;

 private:
  engine::Routine LoadData();
};

}  // namespace game
