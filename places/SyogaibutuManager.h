#pragma once
// The segway obstacle course: its current checkpoint shows while riding.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class SyogaibutuManager : public engine::Behaviour {
 public:
  static inline engine::Handle<SyogaibutuManager> Instance;

  std::vector<engine::Handle<engine::GameObject>> CheckPoints;
  // Index of the current checkpoint, -1 when none.
  int NowCheckPoint = -1;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void SegwayRide(bool on);
};

}  // namespace game
