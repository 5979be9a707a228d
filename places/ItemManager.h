#pragma once
// The item catalogue.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class ItemSub;

class ItemManager : public engine::Behaviour {
 public:
  static inline engine::Handle<ItemManager> Instance;

  std::vector<engine::Handle<ItemSub>> itemsubs;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  // The catalogue entry of that name (the last of several), or null.
  ItemSub* Find(const std::string& name) const;
};

}  // namespace game
