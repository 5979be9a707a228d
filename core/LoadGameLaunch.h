#pragma once
// The scene between the title's New game or Load and the loading screen: gets
// the looks last saved in the maker ready for the town, then moves on.
#include "engine/core/Component.h"

namespace game {

class LoadGameLaunch : public engine::Behaviour {
 public:
  static constexpr const char* NextScene = "Launch";
  static constexpr float FadeSeconds = 0.1f;

  bool Initialize = false;

  // In the first frame, after the maker's start has loaded the girl.
  void Update() override;
};

}  // namespace game
