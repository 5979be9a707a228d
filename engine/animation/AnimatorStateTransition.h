#pragma once
#include <string>
#include <vector>

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
  int parameterIndex = -1;  // resolved when the transition is added
};

// A move from one state (or from any state) to another, taken when every
// condition holds and, with an exit time, once the source has played that far.
struct AnimatorStateTransition {
  static constexpr int kAnyState = -1;

  int source = kAnyState;
  int destination = -1;
  bool hasExitTime = false;
  float exitTime = 1.0f;          // normalized time of the source
  float duration = 0.25f;         // seconds, or a fraction of the source's length
  bool hasFixedDuration = true;
  float offset = 0;               // normalized start time of the destination
  bool canTransitionToSelf = false;  // Any State only: re-enter the state already playing
  std::vector<AnimatorCondition> conditions;
};

}  // namespace engine
