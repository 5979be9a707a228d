/*
 * Passes calls on a handle to the shared core, where the settings, callbacks and play state live,
 * so a change made through one copy shows in the others. Setters store a value and return the
 * handle; an empty handle skips the store but still chains. Complete, Pause, Play, TogglePause and
 * Restart leave nested tweens alone, since a sequence sets their time, while Kill works on those
 * too.
 */
#include "packages/tween/Tween.h"

#include <cmath>

#include "packages/tween/TweenCore.h"

namespace packages::tween {

Tween Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (core_) {
    core_->ease = ease;
    core_->overshoot = overshootOrAmplitude;
    core_->period = period;
  }
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // Leaves -1 or a count of at least 1: -3 becomes -1 and 0 becomes 1.
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) {
  if (core_) core_->delay = seconds > 0 ? seconds : 0.0;
  return *this;
}

Tween Tween::SetUpdate(bool isIndependentUpdate) {
  if (core_) core_->unscaled = isIndependentUpdate;
  return *this;
}

Tween Tween::SetRelative(bool relative) {
  // Value and rotation tweens read this once, in Startup, so a change after the start has no
  // effect on them.
  if (core_) core_->relative = relative;
  return *this;
}

Tween Tween::SetAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return *this;
}

Tween Tween::SetTarget(engine::Object* target) {
  if (core_) {
    core_->target = target;
    // Tells a destroyed target from one never set; without the flag an unbound tween would count
    // as lost.
    core_->hasTarget = target != nullptr;
  }
  return *this;
}

Tween Tween::SetLink(engine::GameObject* gameObject) {
  if (core_) {
    core_->link = gameObject;
    core_->hasLink = gameObject != nullptr;
  }
  return *this;
}

Tween Tween::OnStart(std::function<void()> cb) {
  if (core_) core_->onStart = std::move(cb);
  return *this;
}
Tween Tween::OnUpdate(std::function<void()> cb) {
  if (core_) core_->onUpdate = std::move(cb);
  return *this;
}
Tween Tween::OnStepComplete(std::function<void()> cb) {
  if (core_) core_->onStepComplete = std::move(cb);
  return *this;
}
Tween Tween::OnComplete(std::function<void()> cb) {
  if (core_) core_->onComplete = std::move(cb);
  return *this;
}
Tween Tween::OnKill(std::function<void()> cb) {
  if (core_) core_->onKill = std::move(cb);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!core_ || core_->killed) return;
  // A callback fired by Complete may kill the tween itself; the core's Kill then returns early, so
  // onKill runs once.
  if (complete) core_->Complete();
  core_->Kill();
}

void Tween::Complete() {
  if (core_ && !core_->nested) core_->Complete();
}

void Tween::Pause() {
  if (core_ && !core_->nested) core_->playing = false;
}

void Tween::Play() {
  if (core_ && !core_->nested) core_->playing = true;
}

void Tween::TogglePause() {
  if (core_ && !core_->nested) core_->playing = !core_->playing;
}

void Tween::Restart() {
  if (!core_ || core_->killed || core_->nested) return;
  core_->Rewind();
  core_->playing = true;
}

bool Tween::IsActive() const { return core_ && !core_->killed && !core_->TargetLost(); }

bool Tween::IsPlaying() const { return IsActive() && core_->playing && !core_->complete; }

bool Tween::IsComplete() const { return core_ && core_->complete; }

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0.0f;
  return static_cast<float>(includeLoops ? core_->totalDuration() : core_->duration());
}

float Tween::Elapsed(bool includeLoops) const {
  if (!core_) return 0.0f;
  if (includeLoops) return static_cast<float>(core_->position);
  double d = core_->duration();
  if (d <= 0 || std::isinf(d)) return static_cast<float>(core_->position);
  // At the end the remainder would be 0: three loops of 2 s stop at position 6 and fmod(6, 2) is
  // 0, so the full 2 is returned.
  if (core_->complete) return static_cast<float>(d);
  return static_cast<float>(std::fmod(core_->position, d));
}

int Tween::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }

}  // namespace packages::tween
