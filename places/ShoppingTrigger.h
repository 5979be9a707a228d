#pragma once
// A shop counter: the player standing in it may press Buy, which opens the
// purchase menu with the shop's goods.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ItemSub;

class ShoppingTrigger : public engine::Behaviour {
 public:
  // Drag threshold of lists and dialogs.
  static constexpr int ListDragThreshold = 25;

  // The goods in menu order.
  std::vector<engine::Handle<ItemSub>> itemsub;
  // The clerk; the counter's own object when it carries a speech component.
  engine::Handle<engine::GameObject> ShopCharacter;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void ShoppingCanvasShow();
};

}  // namespace game
