#pragma once
// The trophy page of the menu: showing it. PENDING(CanvasTrophyRow): its rows.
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
