#pragma once
// A handle to a running tween. Copies share the tween; a default handle (or one
// whose tween has been killed) ignores every call.
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "packages/tween/Ease.h"
#include "packages/tween/LoopType.h"

namespace packages::tween {

namespace detail {
class TweenCore;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Settings; they return the handle so calls can be chained.
  Tween SetEase(Ease ease);
  Tween SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
  // -1 loops for ever.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween SetDelay(float seconds);
  // True: runs in unscaled time, also while the game is paused.
  Tween SetUpdate(bool isIndependentUpdate);
  // The end value is taken as a change from the start value.
  Tween SetRelative(bool relative = true);
  // False: a completed tween stays alive (it can be restarted) until killed.
  Tween SetAutoKill(bool autoKill);
  // The tween dies (without callbacks) when this object is destroyed.
  Tween SetTarget(engine::Object* target);
  Tween SetLink(engine::GameObject* gameObject);

  Tween OnStart(std::function<void()> cb);
  Tween OnUpdate(std::function<void()> cb);
  // After each loop.
  Tween OnStepComplete(std::function<void()> cb);
  // Once, after the last loop; never for endless loops.
  Tween OnComplete(std::function<void()> cb);
  Tween OnKill(std::function<void()> cb);

  // Control. `complete`: jump to the end first, firing OnComplete.
  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();
  void TogglePause();
  // Back to the start values and playing again (also after completing, with auto-kill off).
  void Restart();

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds; with loops: all loops (infinite when endless). Delay not included.
  float Duration(bool includeLoops = true) const;
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;

  bool operator==(const Tween& o) const { return core_ == o.core_; }
  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace packages::tween
