/*
 * Plays a list of child tweens and callbacks against one time cursor. Insertion fills the list
 * until the sequence starts; after that ApplyLoop turns loop time into sequence time and MoveTo
 * carries the children from the old cursor to the new one. RewindValues puts the cursor back
 * before 0 so that a restarted loop plays from the beginning.
 */
#include "packages/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "packages/tween/EaseManager.h"

namespace packages::tween::detail {

double SequenceCore::Item::end() const {
  if (!tween) return start;
  return start + tween->delay + tween->totalDuration();
}

// The latest end of any item or interval. A callback counts with its start, so one placed at 5 s
// stretches a 2 s sequence to 5 s.
double SequenceCore::duration() const {
  double d = intervalEnd_;
  for (const Item& it : items_) d = std::max(d, it.end());
  return d;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child) {
  if (!child) {
    engine::Debug::LogWarning("Sequence: an empty tween cannot be added.");
    return false;
  }
  // Adding the sequence to itself would make it own itself through its shared_ptr, and a child
  // with two parents would be moved by two cursors.
  if (child.get() == this || child->nested || child->killed) {
    engine::Debug::LogWarning("Sequence: a tween that is killed or already in a sequence cannot be added.");
    return false;
  }
  if (started) {
    engine::Debug::LogWarning("Sequence: tweens must be added before the sequence starts playing.");
    return false;
  }
  child->nested = true;
  child->playing = true;
  Item it;
  it.start = std::max(0.0, at);
  it.tween = child;
  items_.push_back(std::move(it));
  lastStart_ = std::max(0.0, at);
  return true;
}

void SequenceCore::InsertCallback(double at, std::function<void()> cb) {
  if (started) {
    engine::Debug::LogWarning("Sequence: callbacks must be added before the sequence starts playing.");
    return;
  }
  Item it;
  it.start = std::max(0.0, at);
  it.callback = std::move(cb);
  items_.push_back(std::move(it));
}

void SequenceCore::AppendInterval(double seconds) {
  if (started) {
    engine::Debug::LogWarning("Sequence: intervals must be added before the sequence starts playing.");
    return;
  }
  // An interval adds no item, so its end is kept apart: after 2 s of tweens, a 0.5 s interval
  // stores 2.5 and the next Append lands there.
  intervalEnd_ = duration() + std::max(0.0, seconds);
}

// Callbacks fire on (a, b] going forward and [b, a) going back, so frames that meet at a
// callback's time do not fire it twice: with one at 1.0, the step 0.9 to 1.0 fires it and 1.0 to
// 1.1 does not.
void SequenceCore::MoveTo(double b) {
  const double a = cursor_;
  if (b == a) return;
  // Stored before any child or callback runs, so a rewind triggered from inside the loop is not
  // overwritten afterwards. For the same reason `killed` is tested before each item.
  cursor_ = b;
  const size_t n = items_.size();
  if (b > a) {
    for (size_t i = 0; i < n && !killed; ++i) {
      Item& it = items_[i];
      if (!it.tween) {
        if (a < it.start && it.start <= b) Fire(it.callback);
        continue;
      }
      if (it.start <= b && it.end() > a) it.tween->GotoLocal(b - it.start, true);
    }
  } else {
    // Reverse order lets the earliest added tween write a shared property last. The local time may
    // be negative: moving from 1.2 to 0.5 hands a child that starts at 1 the time -0.5.
    for (size_t i = n; i-- > 0 && !killed;) {
      Item& it = items_[i];
      if (!it.tween) {
        if (b <= it.start && it.start < a) Fire(it.callback);
        continue;
      }
      if (it.start < a && it.end() >= b) it.tween->GotoLocal(b - it.start, false);
    }
  }
}

void SequenceCore::ApplyLoop(int loop, double t, bool restart) {
  if (restart) {
    RewindValues();
    if (killed) return;
  }
  const double d = duration();
  double s = t;
  // Odd Yoyo loops run from the end: with d = 4, t = 1 shows second 3. The ease is applied after
  // this mirroring, so the way back retraces the way out.
  if (loopType == LoopType::Yoyo && (loop % 2) == 1) s = d - t;
  Ease e = ease == Ease::Unset ? Ease::Linear : ease;
  // Easing bends the whole timeline: with d = 2 and InQuad, s = 1 becomes 2 * 0.25 = 0.5. An empty
  // or endless sequence has no usable fraction s / d and stays linear.
  if (e != Ease::Linear && d > 0 && !std::isinf(d))
    s = d * EaseManager::Evaluate(e, static_cast<float>(s / d), overshoot, period);
  MoveTo(s);
}

void SequenceCore::RewindValues() {
  // Latest first, so the earliest tween of a shared property has the last word.
  for (size_t i = items_.size(); i-- > 0 && !killed;) {
    if (items_[i].tween && items_[i].tween->started) items_[i].tween->Rewind();
  }
  // Below 0, so that a callback at time 0 again satisfies a < start.
  cursor_ = -1;
}

void SequenceCore::Kill() {
  if (killed) return;
  TweenCore::Kill();
  for (Item& it : items_)
    if (it.tween) it.tween->Kill();
}

// Items stay in the list with their start times, so the duration does not change.
void SequenceCore::ClearCallbacks() {
  TweenCore::ClearCallbacks();
  for (Item& it : items_) {
    it.callback = nullptr;
    if (it.tween) it.tween->ClearCallbacks();
  }
}

}  // namespace packages::tween::detail
