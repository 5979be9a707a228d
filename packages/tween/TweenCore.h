#pragma once
// The shared state behind a Tween handle: timing, loops, callbacks and life.
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "packages/tween/Ease.h"
#include "packages/tween/LoopType.h"

namespace packages::tween::detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // One loop in seconds, delay not included.
  virtual double duration() const = 0;
  // Every loop; infinite for endless loops. Delay not included.
  double totalDuration() const;

  // A free-standing tween moves on by dt seconds (the manager calls this).
  void Advance(double dt);
  // A sequence drives its children to `t` seconds on the child's own timeline
  // (delay included), moving forward or backward.
  void GotoLocal(double t, bool forward);
  // Back to the start values; the tween will play again from its start.
  void Rewind();
  // Jumps to the end (of the current loop when endless).
  void Complete();
  virtual void Kill();
  // The object it was bound to has been destroyed.
  bool TargetLost() const;
  virtual void ClearCallbacks();

  // Settings.
  Ease ease = Ease::Unset;
  float overshoot = 1.70158f;
  float period = 0.0f;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  double delay = 0;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  engine::Handle<engine::Object> target;
  bool hasTarget = false;
  engine::Handle<engine::GameObject> link;
  bool hasLink = false;
  // Shared resources (materials) the tween writes to; it dies when they go.
  std::weak_ptr<const void> sharedTarget;
  bool hasSharedTarget = false;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  bool killed = false;
  bool playing = true;
  bool started = false;  // start values taken
  bool complete = false;
  bool nested = false;  // owned by a sequence
  double delayElapsed = 0;
  double position = 0;  // seconds into all loops
  int completedLoops = 0;

 protected:
  // Takes the start values, the first time the tween plays.
  virtual void Startup() {}
  // Shows the tween at `t` seconds into loop `loop`; `restart`: the loop begins
  // again from the start (Restart and Incremental loops).
  virtual void ApplyLoop(int loop, double t, bool restart) = 0;
  // Puts the start values back.
  virtual void RewindValues() = 0;
  // Eased fraction of a loop, mirrored on the backward half of a yoyo.
  float EasedFraction(int loop, double t) const;
  Ease effectiveEase() const;
  static void Fire(const std::function<void()>& cb);

 private:
  void GotoPosition(double p);
  int LoopAt(double p) const;
};

}  // namespace packages::tween::detail
