/*
 * Keeps a tween's clock and turns it into a loop number and a time within that loop for ApplyLoop.
 * Advance adds a time step and GotoLocal sets a time given by a sequence; both move the tween
 * through GotoPosition, which takes the start values on first use and fires the loop callbacks. A
 * callback may kill the tween, so killed is looked at again before more values are written. A lost
 * target sets killed directly, without onKill.
 */
#include "packages/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "packages/tween/DOTween.h"
#include "packages/tween/EaseManager.h"

namespace packages::tween::detail {
namespace {
// A huge step over a tiny looping tween walks at most this many loop ends one
// by one; the rest is skipped without callbacks.
constexpr int kMaxLoopsPerStep = 1000;
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

double TweenCore::totalDuration() const {
  double d = duration();
  // An endless tween of zero length totals 0, so it completes at once instead of running for ever.
  if (loops < 0) return d > 0 ? kInf : d;
  return d * (loops < 1 ? 1 : loops);
}

bool TweenCore::TargetLost() const {
  return (hasTarget && !target.get()) || (hasLink && !link.get()) || (hasSharedTarget && sharedTarget.expired());
}

void TweenCore::Fire(const std::function<void()>& cb) {
  if (!cb) return;
  // A callback may replace or clear itself while it runs.
  std::function<void()> copy = cb;
  copy();
}

Ease TweenCore::effectiveEase() const { return ease == Ease::Unset ? DOTween::defaultEaseType : ease; }

float TweenCore::EasedFraction(int loop, double t) const {
  double d = duration();
  double f = d > 0 ? t / d : 1.0;
  // Mirrored before easing, so the way back retraces the same curve: a quarter into loop 1 shows
  // the eased value of 0.75.
  if (loopType == LoopType::Yoyo && (loop % 2) == 1) f = 1.0 - f;
  return EaseManager::Evaluate(effectiveEase(), static_cast<float>(f), overshoot, period);
}

int TweenCore::LoopAt(double p) const {
  double d = duration();
  if (d <= 0 || std::isinf(d)) return 0;
  int n = loops < 1 ? 1 : loops;
  // The very end belongs to the last loop: with three loops of 2 s, position 6 gives loop 2, not
  // 3.
  if (loops >= 0 && p >= d * n) return n - 1;
  return static_cast<int>(std::floor(p / d));
}

void TweenCore::GotoPosition(double p) {
  const double d = duration();
  const double total = totalDuration();
  if (p < 0) p = 0;
  if (p > total) p = total;
  if (!started) {
    started = true;
    Startup();
    Fire(onStart);
    if (killed) return;
  }
  if (d <= 0) {
    // Zero length: shows the end at once.
    ApplyLoop(0, 0, false);
    position = 0;
    if (!killed && !complete) {
      complete = true;
      completedLoops = loops < 1 ? 1 : loops;
      Fire(onStepComplete);
      if (!killed) Fire(onComplete);
    }
    return;
  }
  if (p >= position) {
    int from = LoopAt(position), to = LoopAt(p);
    if (to - from > kMaxLoopsPerStep) from = to - kMaxLoopsPerStep;
    // Stops at each loop end crossed, so onStepComplete sees the exact end value. With 2 s loops,
    // going from 1 to 5 stops at 2 and 4, then shows loop 2 at 1 s.
    for (int k = from; k < to; ++k) {
      ApplyLoop(k, d, false);
      if (killed) return;
      position = (k + 1) * d;
      completedLoops = k + 1;
      Fire(onStepComplete);
      if (killed) return;
      ApplyLoop(k + 1, 0, loopType != LoopType::Yoyo);
      if (killed) return;
    }
    // Loop 0 skips the product because 0 times an infinite duration is NaN.
    ApplyLoop(to, to == 0 ? p : p - to * d, false);
    if (killed) return;
    position = p;
    // The walk above never passes the last loop's end, so its onStepComplete fires here; the
    // complete flag keeps it from firing twice.
    if (p >= total && !complete) {
      complete = true;
      completedLoops = loops < 1 ? 1 : loops;
      Fire(onStepComplete);
      if (!killed) Fire(onComplete);
    }
  } else {
    // Backward (a yoyo sequence playing its children in reverse): no callbacks.
    int k = LoopAt(p);
    ApplyLoop(k, k == 0 ? p : p - k * d, false);
    position = p;
    complete = false;
    completedLoops = k;
  }
}

void TweenCore::Advance(double dt) {
  if (killed || !playing || complete) return;
  if (TargetLost()) {
    killed = true;
    return;
  }
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    // Time beyond the delay is played: delay 0.5, elapsed 0.4 and a step of 0.2 leave 0.1.
    dt = delayElapsed - delay;
    delayElapsed = delay;
  } else if (dt <= 0 && started) {
    return;  // paused time: leave the values alone
  }
  GotoPosition(position + dt);
  if (!killed) Fire(onUpdate);
}

void TweenCore::GotoLocal(double t, bool forward) {
  if (killed) return;
  if (TargetLost()) {
    killed = true;
    return;
  }
  double p = t - delay;
  if (p < 0) {
    // Moving back into the delay shows the start. An unstarted tween stays untouched, so its start
    // values are taken only once the delay is over.
    if (started && !forward) GotoPosition(0);
    return;
  }
  GotoPosition(p);
}

void TweenCore::Rewind() {
  if (killed) return;
  if (TargetLost()) {
    killed = true;
    return;
  }
  // started stays true, so a replay keeps the first start values, adds no relative change a second
  // time and does not fire onStart again.
  if (started) RewindValues();
  position = 0;
  complete = false;
  completedLoops = 0;
  delayElapsed = 0;
}

void TweenCore::Complete() {
  if (killed) return;
  if (TargetLost()) {
    killed = true;
    return;
  }
  delayElapsed = delay;
  double total = totalDuration();
  if (std::isinf(total)) {
    // Endless: finish the loop it is in, without an OnComplete.
    double d = duration();
    if (!started) GotoPosition(0);
    if (!killed && !std::isinf(d)) ApplyLoop(LoopAt(position), d, false);
    complete = true;
    return;
  }
  GotoPosition(total);
}

void TweenCore::Kill() {
  if (killed) return;
  killed = true;
  Fire(onKill);
}

void TweenCore::ClearCallbacks() {
  onStart = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  onComplete = nullptr;
  onKill = nullptr;
}

}  // namespace packages::tween::detail
