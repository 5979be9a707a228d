#pragma once
// The dance show; its music can be paused and resumed around other sounds.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class DanceTrigger : public engine::Behaviour {
 public:
  static inline engine::Handle<DanceTrigger> Instance;

  std::string BGMName;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void BGMPause();
  void BGMResume();
};

}  // namespace game
