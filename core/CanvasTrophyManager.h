#pragma once
// The trophy page of the menu. So far only showing it; its rows are not built yet.
#include "engine/Engine.h"

namespace game {

class CanvasTrophyManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasTrophyManager> Instance;

  engine::Handle<engine::GameObject> Panel;

  void Awake() override { Instance = this; }
  void Show();
};

}  // namespace game
