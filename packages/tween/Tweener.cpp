/*
 * Works out rotation and punch values for a time within a loop and hands them to the setter.
 * Startup reads the getter once, and ApplyLoop computes from those stored values, not from the
 * object's current state, so times can be shown in any order without drift.
 */
#include "packages/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "packages/tween/EaseManager.h"

namespace packages::tween::detail {
namespace {

// `q` applied `n` times, in one step: the half-angle times n about the same axis.
engine::Quaternion Repeated(const engine::Quaternion& q, int n) {
  const double s = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                             static_cast<double>(q.z) * q.z);
  // With almost no turn there is no axis to divide out, so the result is no rotation.
  if (s < 1e-12) return engine::Quaternion::identity();
  // atan2 gives the half-angle: a 90 degree turn has 45, and three of them make 135, a 270 degree
  // turn. Whole circles are dropped, which leaves sine and cosine unchanged.
  const double half = std::fmod(std::atan2(s, static_cast<double>(q.w)) * n, 2.0 * 3.14159265358979323846);
  const double k = std::sin(half) / s;
  return {static_cast<float>(q.x * k), static_cast<float>(q.y * k), static_cast<float>(q.z * k),
          static_cast<float>(std::cos(half))};
}

}  // namespace

void RotationTweener::Startup() {
  start_ = getter_();
  startEuler_ = start_.eulerAngles();
  if (byQuaternion_) {
    if (relative) end_ = start_ * end_;
    return;
  }
  if (relative) {
    // Must come before the next line, while endEuler_ still holds the change and not the total.
    end_ = start_ * engine::Quaternion::Euler(endEuler_);
    endEuler_ = startEuler_ + endEuler_;
  } else {
    end_ = engine::Quaternion::Euler(endEuler_);
  }
}

void RotationTweener::ApplyLoop(int loop, double t, bool) {
  float e = EasedFraction(loop, t);
  // Interpolating the angles keeps whole turns: 0 to 720 spins twice, while as quaternions both
  // ends are the same rotation.
  if (!byQuaternion_ && mode_ == RotateMode::FastBeyond360) {
    engine::Vector3 from = startEuler_, to = endEuler_;
    if (loopType == LoopType::Incremental && loop > 0) {
      engine::Vector3 change = (endEuler_ - startEuler_) * static_cast<float>(loop);
      from += change;
      to += change;
    }
    setter_(engine::Quaternion::Euler(engine::Vector3::LerpUnclamped(from, to, e)));
    return;
  }
  engine::Quaternion from = start_, to = end_;
  if (loopType == LoopType::Incremental && loop > 0) {
    // The turn of one loop, repeated; multiplied on the right of start_, it makes loop 1 begin
    // exactly at end_.
    const engine::Quaternion change = Repeated(engine::Quaternion::Inverse(start_) * end_, loop);
    from = from * change;
    to = to * change;
  }
  setter_(engine::Quaternion::SlerpUnclamped(from, to, e));
}

PunchTweener::PunchTweener(Getter getter, Setter setter, const engine::Vector3& punch, double duration, int vibrato,
                           float elasticity)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      duration_(duration),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
  // One swing per 1/vibrato seconds, at least out and back.
  double n = std::round(std::max(0, vibrato) * std::max(0.0, duration));
  // At 10 swings per second, 0.5 s gives 5. The lower bound keeps Offset from dividing by zero,
  // the upper one keeps the cast within int.
  segments_ = static_cast<int>(std::clamp(n, 2.0, 1.0e7));
}

engine::Vector3 PunchTweener::Offset(int i) const {
  if (i <= 0 || i >= segments_) return engine::Vector3::zero();
  // Strength falls from 1 at the first swing to almost 0 at the last.
  float strength = 1.0f - static_cast<float>(i - 1) / static_cast<float>(segments_ - 1);
  // Odd points go toward the punch, even ones back past the origin. With 5 segments and elasticity
  // 0.5 the factors are 1, -0.375, 0.5 and -0.125.
  float side = (i % 2 == 1) ? 1.0f : -elasticity_;
  return punch_ * (strength * side);
}

void PunchTweener::ApplyLoop(int loop, double t, bool) {
  double f = duration_ > 0 ? t / duration_ : 1.0;
  if (loopType == LoopType::Yoyo && (loop % 2) == 1) f = 1.0 - f;
  f = std::clamp(f, 0.0, 1.0);
  double s = f * segments_;
  // At f = 1 the floor would name a segment past the last; held back, it ends on the zero offset.
  int i = std::min(static_cast<int>(std::floor(s)), segments_ - 1);
  float local = EaseManager::Evaluate(effectiveEase(), static_cast<float>(s - i), overshoot, period);
  setter_(origin_ + engine::Vector3::LerpUnclamped(Offset(i), Offset(i + 1), local));
}

}  // namespace packages::tween::detail
