#pragma once
// Applies the language again to the listed widgets after a language change.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class LocalizeUI;

class CanvasUIRedrawManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasUIRedrawManager> Instance;
  std::vector<engine::Handle<LocalizeUI>> LocalizeUIs;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void RedrawUILocalize();
};

}  // namespace game
