#pragma once
// The unlock panel: which item a rewarded video unlocks.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "interface/TavrinSdk.h"

namespace game {

class CanvasAdsUnlockManager : public engine::Behaviour {
 public:
  enum class Type : int { Cloth = 0, Face = 1, Hair = 2, Acce = 3, Glasses = 4, CharaChange = 5 };

  // The last panel made, and the town menu's own.
  static inline engine::Handle<CanvasAdsUnlockManager> Instance;
  static inline engine::Handle<CanvasAdsUnlockManager> TownInstance;

  Type Unlocktype = Type::Cloth;
  int UnlockNum = 0;
  bool UnActiveOnStart = false;

  void Awake() override {
    engine::ClaimInstance(this, Instance);
    if (UnActiveOnStart) gameObject()->SetActive(false);
  }
  // A video asked for from this panel pays nothing once it has closed.
  void OnDisable() override { TavrinSdk::DropRequestOf(gameObject()); }
  void SetUnlockItem(int type, int num);
};

}  // namespace game
