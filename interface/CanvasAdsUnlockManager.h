#pragma once
// The unlock panel: which item a rewarded video unlocks.
#include "engine/core/Component.h"

namespace game {

class CanvasAdsUnlockManager : public engine::Behaviour {
 public:
  enum class Type : int { Cloth = 0, Face = 1, Hair = 2, Acce = 3, Glasses = 4, CharaChange = 5 };

  Type Unlocktype = Type::Cloth;
  int UnlockNum = 0;

  void SetUnlockItem(int type, int num);
};

}  // namespace game
