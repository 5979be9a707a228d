#pragma once
// The rider slots of a ride: a body keeps the slot it was given; a new body
// takes the first empty one (a destroyed body's slot reads empty).
#include <array>
#include <cstddef>

#include "engine/core/GameObject.h"

namespace game {

struct RideSlot {
  int index = -1;      // -1: no slot
  bool taken = false;  // given to the body just now: its counters start again
};

template <size_t N>
RideSlot FindRideSlot(std::array<engine::Handle<engine::GameObject>, N>& slots, engine::GameObject* body, bool take) {
  int empty = -1;
  for (size_t i = 0; i < N; ++i) {
    engine::GameObject* held = slots[i].get();
    if (held && held == body) return {static_cast<int>(i), false};
    if (!held && empty < 0) empty = static_cast<int>(i);
  }
  if (!take || empty < 0 || !body) return {};
  slots[static_cast<size_t>(empty)] = body;
  return {empty, true};
}

}  // namespace game
