#pragma once
// Carries the title's choice into the town: continue the saved game or start a
// new one. Lives for the whole run; the first copy keeps the slot. The carrier
// is optional: with none, callers simply do not set the flags.
#include "engine/core/Component.h"

namespace game {

class LoadGameManager : public engine::Behaviour {
 public:
  // The next town start continues the saved game.
  bool LoadFlag = false;
  // The slot chosen on the title; -1 until one is.
  int LoadSlot = -1;

  static inline engine::Handle<LoadGameManager> Instance;

  void Awake() override;
};

}  // namespace game
