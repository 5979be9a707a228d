#pragma once
// A café seat's menu: sitting down orders from it (Sit reads the component),
// and the dishes are served on the seat.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ItemSub;

class CafeOrder : public engine::Behaviour {
 public:
  std::vector<engine::Handle<ItemSub>> itemsub;
  // The waiter.
  engine::Handle<engine::GameObject> ShopCharacter;

  // Opens the menu unless a food spot of this seat is still open.
  void OrderStart();
  // The purchase menu with the café's goods; the game is not paused.
  void ShoppingCanvasShow();
};

}  // namespace game
