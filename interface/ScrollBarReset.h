#pragma once
// Puts the scroll bar on its object back to the top when it starts.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"

namespace game {

class ScrollBarReset : public engine::Behaviour {
 public:
  void Start() override {
    if (auto* bar = GetComponent<engine::Scrollbar>()) bar->SetValue(0);
  }
};

}  // namespace game
