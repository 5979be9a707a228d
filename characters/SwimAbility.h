#pragma once
// The town's swimming: the package's swim plus the HUD's swim mode flags and
// the swimming-lesson trophy for the player.
#include "packages/controller/Swim.h"

namespace game {

class SwimAbility : public packages::controller::Swim {
 public:
  static constexpr int kTrophySwimLesson = 6;  // Jugyou_Taiiku_Swim

 protected:
  void OnSwimStart() override;
  void OnSwimStop() override;
};

}  // namespace game
