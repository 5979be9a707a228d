#pragma once
// Tweens of one value through a getter and a setter.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "packages/tween/RotateMode.h"
#include "packages/tween/TweenCore.h"

namespace packages::tween::detail {

template <class T>
T LerpValue(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}

template <class T>
class ValueTweener : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTweener(Getter getter, Setter setter, const T& endValue, double duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue), duration_(duration) {}

  double duration() const override { return duration_; }

  // Vector3 only: bit 0 x, bit 1 y, bit 2 z; 0 means every axis. The other axes
  // are left as they are, so DOScaleY and DOScaleZ can run side by side.
  uint32_t axisMask = 0;

 protected:
  void Startup() override {
    start_ = getter_();
    if (relative) end_ = start_ + end_;
  }
  void ApplyLoop(int loop, double t, bool) override {
    T from = start_, to = end_;
    if (loopType == LoopType::Incremental && loop > 0) {
      T change = (end_ - start_) * static_cast<float>(loop);
      from = from + change;
      to = to + change;
    }
    Set(LerpValue(from, to, EasedFraction(loop, t)));
  }
  void RewindValues() override { Set(start_); }

 private:
  void Set(const T& v) {
    if constexpr (std::is_same_v<T, engine::Vector3>) {
      if (axisMask != 0) {
        engine::Vector3 cur = getter_();
        if (axisMask & 1u) cur.x = v.x;
        if (axisMask & 2u) cur.y = v.y;
        if (axisMask & 4u) cur.z = v.z;
        setter_(cur);
        return;
      }
    }
    setter_(v);
  }

  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
  double duration_;
};

// Rotation toward Euler angles, the short way or through the angles themselves.
class RotationTweener : public TweenCore {
 public:
  using Getter = std::function<engine::Quaternion()>;
  using Setter = std::function<void(const engine::Quaternion&)>;

  RotationTweener(Getter getter, Setter setter, const engine::Vector3& endEuler, double duration, RotateMode mode)
      : getter_(std::move(getter)), setter_(std::move(setter)), endEuler_(endEuler), duration_(duration), mode_(mode) {}
  RotationTweener(Getter getter, Setter setter, const engine::Quaternion& end, double duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(duration), byQuaternion_(true) {}

  double duration() const override { return duration_; }

 protected:
  void Startup() override;
  void ApplyLoop(int loop, double t, bool) override;
  void RewindValues() override { setter_(start_); }

 private:
  Getter getter_;
  Setter setter_;
  engine::Vector3 endEuler_;
  engine::Vector3 startEuler_;
  engine::Quaternion start_, end_;
  double duration_;
  RotateMode mode_ = RotateMode::Fast;
  bool byQuaternion_ = false;
};

// A shake that starts toward `punch`, swings back past the start by
// `elasticity`, and dies down to the start over the duration.
class PunchTweener : public TweenCore {
 public:
  using Getter = std::function<engine::Vector3()>;
  using Setter = std::function<void(const engine::Vector3&)>;

  PunchTweener(Getter getter, Setter setter, const engine::Vector3& punch, double duration, int vibrato,
               float elasticity);

  double duration() const override { return duration_; }

 protected:
  void Startup() override { origin_ = getter_(); }
  void ApplyLoop(int loop, double t, bool) override;
  void RewindValues() override { setter_(origin_); }

 private:
  engine::Vector3 Offset(int i) const;

  Getter getter_;
  Setter setter_;
  engine::Vector3 punch_;
  engine::Vector3 origin_;
  double duration_;
  int segments_;
  float elasticity_;
};

}  // namespace packages::tween::detail
