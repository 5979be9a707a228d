#pragma once
// Remembers which item pickups are gone; one flag list in the save.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class PickupItemActiveManager : public engine::Behaviour {
 public:
  static inline engine::Handle<PickupItemActiveManager> Instance;
  static constexpr const char* SaveKey = "IGetFlag";

  std::vector<engine::Handle<engine::GameObject>> Items;
  // True = taken.
  std::vector<bool> IGetFlag;

  void Awake() override;
  void Update() override;

  void Save();
  bool Load();
  void CheckItemVisible();
};

}  // namespace game
