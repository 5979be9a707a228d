#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateTransition.h"

namespace engine {

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1.0f;
  // Pose slots the layer moves (all by default) and whether it adds to the
  // layers below instead of replacing them.
  uint32_t poseMask = ~0u;
  bool additive = false;
  int defaultState = -1;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> transitions;
  std::vector<int> anyStateTransitions;  // indices into transitions
  std::unordered_map<int, int> lookup;   // name, full path and short name hashes → state

  // The state called `name` (as given, "Layer.name", or its short name), or -1.
  int FindState(std::string_view stateName) const {
    auto it = lookup.find(AnimatorNameHash(stateName));
    return it == lookup.end() ? -1 : it->second;
  }
};

}  // namespace engine
