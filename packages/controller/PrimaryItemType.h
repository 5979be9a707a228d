#pragma once
#include "packages/controller/ConsumableItemType.h"

namespace packages::controller {

// Held in the hands as the main item (weapons).
class PrimaryItemType : public ItemType {
 public:
  using ItemType::ItemType;
  bool IsPrimary() const override { return true; }
  // What it fires or uses up, or null (melee weapons).
  ConsumableItemType* m_ConsumableItem = nullptr;
};

}  // namespace packages::controller
