/*
 * Creates sequences and value tweens, and finds or stops running tweens by the object they are
 * bound to. A new core is handed to TweenManager and also wrapped in the returned handle, so both
 * refer to the same tween. The bulk operations walk the manager's Alive() list and, where a target
 * is given, filter it with BoundTo.
 */
#include "packages/tween/DOTween.h"

#include <memory>

#include "packages/tween/SequenceCore.h"
#include "packages/tween/TweenManager.h"
#include "packages/tween/Tweener.h"

namespace packages::tween {

Ease DOTween::defaultEaseType = Ease::OutQuad;

namespace {

// Without both functions nothing is registered and the caller gets an empty handle. A zero,
// negative or NaN duration fails the comparison and becomes 0. No target is set here, so lookups
// by object find such a tween only once a target or link is set on it.
template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float duration) {
  if (!getter || !setter) return Tween();
  auto core = std::make_shared<detail::ValueTweener<T>>(std::move(getter), std::move(setter), end,
                                                        duration > 0 ? duration : 0.0);
  TweenManager::Get().Add(core);
  return Tween(core);
}

// A tween matches through its target or its linked object. Null matches nothing, so Kill(nullptr)
// returns 0 instead of hitting tweens whose target has gone. Material tweens keep their material
// in sharedTarget and are not found here.
bool BoundTo(const detail::TweenCore& t, const engine::Object* target) {
  return target && ((t.hasTarget && t.target.get() == target) || (t.hasLink && t.link.get() == target));
}

}  // namespace

// The return type is qualified because inside DOTween the plain name Sequence means this method,
// not the class.
packages::tween::Sequence DOTween::Sequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  TweenManager::Get().Add(core);
  return packages::tween::Sequence(core);
}

Tween DOTween::To(std::function<float()> getter, std::function<void(const float&)> setter, float endValue,
                  float duration) {
  return MakeValueTween<float>(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTween::To(std::function<engine::Vector2()> getter, std::function<void(const engine::Vector2&)> setter,
                  const engine::Vector2& endValue, float duration) {
  return MakeValueTween<engine::Vector2>(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTween::To(std::function<engine::Vector3()> getter, std::function<void(const engine::Vector3&)> setter,
                  const engine::Vector3& endValue, float duration) {
  return MakeValueTween<engine::Vector3>(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTween::To(std::function<engine::Color()> getter, std::function<void(const engine::Color&)> setter,
                  const engine::Color& endValue, float duration) {
  return MakeValueTween<engine::Color>(std::move(getter), std::move(setter), endValue, duration);
}

int DOTween::Kill(const engine::Object* target, bool complete) {
  int n = 0;
  for (auto& t : TweenManager::Get().Alive()) {
    if (!BoundTo(*t, target)) continue;
    Tween(t).Kill(complete);
    ++n;
  }
  return n;
}

int DOTween::KillAll(bool complete) {
  int n = 0;
  for (auto& t : TweenManager::Get().Alive()) {
    Tween(t).Kill(complete);
    ++n;
  }
  return n;
}

int DOTween::Complete(const engine::Object* target) {
  int n = 0;
  for (auto& t : TweenManager::Get().Alive()) {
    if (!BoundTo(*t, target)) continue;
    t->Complete();
    ++n;
  }
  return n;
}

// A paused or completed tween does not count, so false does not mean that Kill would find nothing.
bool DOTween::IsTweening(const engine::Object* target) {
  for (auto& t : TweenManager::Get().Alive())
    if (BoundTo(*t, target) && t->playing && !t->complete) return true;
  return false;
}

// Unlike IsTweening, this looks at tweens with or without a target and leaves out those whose
// target is lost.
int DOTween::TotalPlayingTweens() {
  int n = 0;
  for (auto& t : TweenManager::Get().Alive())
    if (t->playing && !t->complete && !t->TargetLost()) ++n;
  return n;
}

}  // namespace packages::tween
