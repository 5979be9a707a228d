#pragma once
// The game settings panel: video marks, down marks and the car-insult toggle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace engine {
class Toggle;
}

namespace game {

class CanvasGameSettingManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasGameSettingManager> Instance;

  // Video marks of the video-locked character buttons, by unlock slot.
  std::vector<engine::Handle<engine::GameObject>> PlayMarks;
  // "Down" marks of dead bodies, one per switchable body.
  std::vector<engine::Handle<engine::GameObject>> MarkDown;
  engine::Handle<engine::Toggle> ToggleCarInsult;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void UnlockRedraw();
  void SetCarInsult(bool bl);
};

}  // namespace game
