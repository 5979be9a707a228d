#pragma once
// Puts the canvas on its object at a fixed sorting order when it starts.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

class CanvasSortNum : public engine::Behaviour {
 public:
  int sortnum = 2;

  void Start() override {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->sortingOrder = sortnum;
  }
};

}  // namespace game
