#pragma once
// Advances every enabled animator once a frame: after Update in scaled time
// (Normal), in each fixed step (AnimatePhysics), or after Update in real time
// (UnscaledTime).
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Systems.h"

namespace engine {

class Animator;

class AnimationSystem final : public EngineSystem {
 public:
  static AnimationSystem& Get();

  int order() const override { return 20; }
  void FixedStep(float dt) override;
  void PreLateUpdate() override;
  void OnReset() override;

  void Add(Animator* a);
  void Remove(Animator* a);
  size_t animatorCount() const;
  // Animators advanced in the last frame (culled and disabled ones are not).
  int evaluatedLastFrame() const { return evaluatedLastFrame_; }

  // A warning logged only the first time `key` comes up (until the engine is reset).
  static void WarnOnce(const std::string& key, const std::string& message);

 private:
  AnimationSystem() = default;
  void Run(bool physicsStep, float dt);
  void Compact();

  std::vector<Animator*> animators_;
  std::unordered_set<std::string> warned_;
  int running_ = 0;
  bool dirty_ = false;
  int evaluatedLastFrame_ = 0;
  int evaluatedThisFrame_ = 0;
};

}  // namespace engine
