#pragma once
// The town's diving: the package's dive plus the HUD's dive mode flags, for the
// player's body only.
#include "packages/controller/Dive.h"

namespace game {

class DiveAbility : public packages::controller::Dive {
 protected:
  void OnDiveStart() override;
  void OnDiveStop() override;
};

}  // namespace game
