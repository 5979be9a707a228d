#include "packages/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "packages/tween/TweenCore.h"

namespace packages::tween {

TweenManager& TweenManager::Get() {
  static TweenManager* m = [] {
    auto* mgr = new TweenManager();
    engine::Engine::Get().AddSystem(mgr);
    return mgr;
  }();
  return *m;
}

void TweenManager::Add(const std::shared_ptr<detail::TweenCore>& t) {
  if (t) tweens_.push_back(t);
}

std::vector<std::shared_ptr<detail::TweenCore>> TweenManager::Alive() const {
  std::vector<std::shared_ptr<detail::TweenCore>> out;
  for (auto& t : tweens_)
    if (!t->killed && !t->nested) out.push_back(t);
  return out;
}

void TweenManager::PreLateUpdate() { Step(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }

void TweenManager::Step(double scaledDt, double unscaledDt) {
  if (updating_) return;
  updating_ = true;
  // Tweens made by callbacks during this pass wait for the next frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<detail::TweenCore> t = tweens_[i];
    if (t->killed || t->nested) continue;
    t->Advance(t->unscaled ? unscaledDt : scaledDt);
    if (!t->killed && t->complete && t->autoKill) t->Kill();
  }
  updating_ = false;
  Prune();
}

void TweenManager::Prune() {
  // Callbacks are dropped here, outside any callback, which also breaks
  // cycles of handles captured in them.
  auto dead = std::stable_partition(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<detail::TweenCore>& t) {
    return !t->killed && !t->nested;
  });
  for (auto it = dead; it != tweens_.end(); ++it)
    if ((*it)->killed) (*it)->ClearCallbacks();
  tweens_.erase(dead, tweens_.end());
}

void TweenManager::OnReset() {
  // The scene is gone: no callbacks may run into it.
  std::vector<std::shared_ptr<detail::TweenCore>> all;
  all.swap(tweens_);
  for (auto& t : all) {
    t->ClearCallbacks();
    t->killed = true;
  }
}

}  // namespace packages::tween
