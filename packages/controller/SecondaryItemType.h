#pragma once
#include "packages/controller/ItemType.h"

namespace packages::controller {

// Used without being held as the main item (grenades).
class SecondaryItemType : public ItemType {
 public:
  using ItemType::ItemType;
};

}  // namespace packages::controller
