#pragma once
// A volume that reveals hidden money: with CarOnly only the played car counts.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class MoneyActiveTrigger : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> MoneyObj;
  int MoneyNum = 0;
  bool CarOnly = false;
  // Revealed; kept in the save with the money flags, so money taken once is
  // not revealed again after a load.
  bool GotFlag = false;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
