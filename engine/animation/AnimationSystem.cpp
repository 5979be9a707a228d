/*
 * Holds the enabled animators and advances them, those on physics timing from FixedStep and the
 * others from PreLateUpdate. Each listed animator stores its own index in the list, so Add and
 * Remove need no search. Remove only blanks the slot, and the list is packed once no Run is on the
 * stack, so callbacks may enable, disable or destroy animators in the middle of a pass.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
  static AnimationSystem* s = [] {
    auto* a = new AnimationSystem();
    Engine::Get().AddSystem(a);
    return a;
  }();
  return *s;
}

void AnimationSystem::Add(Animator* a) {
  if (!a || a->systemIndex_ >= 0) return;
  a->systemIndex_ = static_cast<int>(animators_.size());
  animators_.push_back(a);
}

void AnimationSystem::Remove(Animator* a) {
  if (!a || a->systemIndex_ < 0) return;
  size_t i = static_cast<size_t>(a->systemIndex_);
  if (i < animators_.size() && animators_[i] == a) animators_[i] = nullptr;
  a->systemIndex_ = -1;
  dirty_ = true;
  if (running_ == 0) Compact();
}

void AnimationSystem::Compact() {
  if (!dirty_) return;
  dirty_ = false;
  size_t out = 0;
  for (Animator* a : animators_) {
    if (!a) continue;
    // Packing keeps the order and renumbers: [A, null, B] becomes [A, B], and B's index goes from
    // 2 to 1.
    a->systemIndex_ = static_cast<int>(out);
    animators_[out++] = a;
  }
  animators_.resize(out);
}

size_t AnimationSystem::animatorCount() const {
  size_t n = 0;
  for (Animator* a : animators_) n += a != nullptr;
  return n;
}

void AnimationSystem::Run(bool physicsStep, float dt) {
  ++running_;
  // Animators enabled by an event this frame wait for the next one.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (!a) continue;
    if ((a->updateMode == AnimatorUpdateMode::AnimatePhysics) != physicsStep) continue;
    if (a->cullingMode == AnimatorCullingMode::CullCompletely && !a->IsSeenForCulling()) continue;
    float step = dt;
    if (!physicsStep)
      step = a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    a->Evaluate(step);
    ++evaluatedThisFrame_;
  }
  --running_;
  if (running_ == 0) Compact();
}

void AnimationSystem::FixedStep(float dt) { Run(true, dt); }

void AnimationSystem::PreLateUpdate() {
  Run(false, 0);
  // The count takes in the fixed steps since the previous PreLateUpdate as well as this pass.
  evaluatedLastFrame_ = evaluatedThisFrame_;
  evaluatedThisFrame_ = 0;
}

void AnimationSystem::OnReset() {
  // Without the -1 a later Add would take the animator for listed and skip it.
  for (Animator* a : animators_)
    if (a) a->systemIndex_ = -1;
  animators_.clear();
  warned_.clear();
  dirty_ = false;
  evaluatedLastFrame_ = evaluatedThisFrame_ = 0;
}

void AnimationSystem::WarnOnce(const std::string& key, const std::string& message) {
  if (Get().warned_.insert(key).second) Debug::LogWarning(message);
}

}  // namespace engine
