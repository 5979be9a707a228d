#pragma once
// Entry points of the tween package: sequences, generic value tweens and
// queries by target. Shortcuts for transforms and materials are in
// ShortcutExtensions.h.
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "packages/tween/Ease.h"
#include "packages/tween/Sequence.h"
#include "packages/tween/Tween.h"

namespace packages::tween {

struct DOTween {
  // The ease of tweens that do not set one.
  static Ease defaultEaseType;

  static packages::tween::Sequence Sequence();

  // Tweens any value from what `getter` reads now to `endValue` through `setter`.
  static Tween To(std::function<float()> getter, std::function<void(const float&)> setter, float endValue,
                  float duration);
  static Tween To(std::function<engine::Vector2()> getter, std::function<void(const engine::Vector2&)> setter,
                  const engine::Vector2& endValue, float duration);
  static Tween To(std::function<engine::Vector3()> getter, std::function<void(const engine::Vector3&)> setter,
                  const engine::Vector3& endValue, float duration);
  static Tween To(std::function<engine::Color()> getter, std::function<void(const engine::Color&)> setter,
                  const engine::Color& endValue, float duration);

  // Kills the free-standing tweens bound to `target`; returns how many.
  static int Kill(const engine::Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(const engine::Object* target);
  static bool IsTweening(const engine::Object* target);
  static int TotalPlayingTweens();
};

}  // namespace packages::tween
