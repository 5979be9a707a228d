#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

// One named state of a controller layer, playing one clip.
struct AnimatorState {
  std::string name;      // may hold a sub-machine path: "Fly.Fly Start"
  std::string clipName;
  std::shared_ptr<const AnimationClip> clip;  // null when the clip is missing
  float speed = 1.0f;
  int fullPathHash = 0;
  int shortNameHash = 0;
  int nameHash = 0;
  std::vector<int> transitions;  // indices into the layer's transitions, in order
  std::vector<StateMachineBehaviour::Factory> behaviours;

  // A missing clip plays as an empty one-second state.
  float clipLength() const {
    if (!clip) return 1.0f;
    return clip->length > 1e-4f ? clip->length : 1e-4f;
  }
  bool loop() const { return clip && clip->isLooping; }
};

}  // namespace engine
