#pragma once
// Steps every free-standing tween once a frame, after Update and before
// LateUpdate, in scaled time (or unscaled for tweens set so).
#include <memory>
#include <vector>

#include "engine/core/Systems.h"

namespace packages::tween {

namespace detail {
class TweenCore;
}

class TweenManager : public engine::EngineSystem {
 public:
  static TweenManager& Get();

  int order() const override { return 400; }
  void PreLateUpdate() override;
  void OnReset() override;

  void Add(const std::shared_ptr<detail::TweenCore>& t);
  // Free-standing tweens that are alive (not killed), for queries by target.
  std::vector<std::shared_ptr<detail::TweenCore>> Alive() const;
  // Runs one update of `scaledDt` / `unscaledDt` seconds (the frame hook uses engine::Time).
  void Step(double scaledDt, double unscaledDt);

 private:
  TweenManager() = default;
  void Prune();

  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  bool updating_ = false;
};

}  // namespace packages::tween
