#pragma once
// Carries the title's choice into the town: continue the saved game or start a
// new one. Lives for the whole run; one instance, found by type.
#include "engine/Engine.h"

namespace game {

class LoadGameManager : public engine::Behaviour {
 public:
  // The next town start continues the saved game.
  bool LoadFlag = false;
  // The slot chosen on the title; -1 until one is.
  int LoadSlot = -1;

  // The instance, or null when none exists (the carrier is optional: callers
  // then simply do not set the flags).
  static LoadGameManager* Instance();

  void Awake() override;

 private:
  static inline engine::Handle<LoadGameManager> instance_;
};

}  // namespace game
