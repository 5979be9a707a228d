#pragma once
// Remembers which money pickups are gone; one flag list in the save. The
// volumes that reveal hidden money keep a second list: which of them have
// revealed theirs (so money taken once is not revealed and paid again).
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class MoneyActiveTrigger;

class MoneyActiveManager : public engine::Behaviour {
 public:
  static inline engine::Handle<MoneyActiveManager> Instance;
  static constexpr const char* SaveKey = "MoneyFlag";
  static constexpr const char* RevealKey = "MoneyRevealFlag";

  std::vector<engine::Handle<engine::GameObject>> Moneys;
  // True = taken.
  std::vector<bool> MoneyFlag;
  // The reveal volumes in a fixed order; flag i = volume i has revealed.
  std::vector<engine::Handle<MoneyActiveTrigger>> Reveals;

  void Awake() override;
  // First frame: apply a loaded list once, then switch the per-frame work off.
  void Update() override;

  void Save();
  bool Load();
  void CheckMoneyVisible();
};

}  // namespace game
