#pragma once
#include "packages/controller/ItemType.h"

namespace packages::controller {

// Ammunition and the like: counted, never held.
class ConsumableItemType : public ItemType {
 public:
  using ItemType::ItemType;
  bool IsConsumable() const override { return true; }
};

}  // namespace packages::controller
