#pragma once
// A shop counter: opens the shop's purchase list for its items.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ItemSub;

class ShoppingTrigger : public engine::Behaviour {
 public:
  // Drag threshold of lists and dialogs.
  static constexpr int ListDragThreshold = 25;

  std::vector<engine::Handle<ItemSub>> itemsub;
  engine::Handle<engine::GameObject> ShopCanvas;

  void ShoppingCanvasShow();
};

}  // namespace game
