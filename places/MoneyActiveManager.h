#pragma once
// Remembers which money pickups are gone; one flag list in the save.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class MoneyActiveManager : public engine::Behaviour {
 public:
  static inline engine::Handle<MoneyActiveManager> Instance;
  static constexpr const char* SaveKey = "MoneyFlag";

  std::vector<engine::Handle<engine::GameObject>> Moneys;
  // True = taken.
  std::vector<bool> MoneyFlag;

  void Awake() override;
  // First frame: apply a loaded list once, then switch the per-frame work off.
  void Update() override;

  void Save();
  bool Load();
  void CheckMoneyVisible();
};

}  // namespace game
