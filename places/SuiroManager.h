#pragma once
// The waterway's numbered markers: passing 1, 2, 3, 4 or 4, 3, 2, 1 in order
// earns the waterway trophy. A wrong or repeated marker is ignored, so a run
// can be finished later; a run once started cannot turn round.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class SuiroManager : public engine::Behaviour {
 public:
  static inline engine::Handle<SuiroManager> Instance;
  // 0 at the start; 1..4 along the run upstream, -1..-4 downstream.
  int SuiroTuka = 0;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void SuiroEnter(int num);
};

}  // namespace game
