#pragma once
// Holds the two playable bodies built from the maker's looks, by character
// number. Lives for the whole run; the bodies go back to the title with the
// town, so the slots are weak and read empty once a body is destroyed.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class CharaMakeTPCManager : public engine::Behaviour {
 public:
  static constexpr int Slots = 10;
  static inline engine::Handle<CharaMakeTPCManager> Instance;

  std::vector<engine::Handle<engine::GameObject>> Characters;

  void Awake() override;
};

}  // namespace game
