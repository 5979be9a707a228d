#pragma once
// A handle to a sequence: tweens and callbacks on one timeline, played as one
// tween. Children are placed before the sequence starts playing (the same frame).
#include "packages/tween/Tween.h"

namespace packages::tween {

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

  // After everything placed so far.
  Sequence Append(const Tween& t);
  // At the same start as the tween placed last.
  Sequence Join(const Tween& t);
  // At `atPosition` seconds.
  Sequence Insert(float atPosition, const Tween& t);
  Sequence AppendInterval(float seconds);
  Sequence AppendCallback(std::function<void()> cb);
  Sequence InsertCallback(float atPosition, std::function<void()> cb);

  // The settings of Tween, returning the sequence. Sequences ease linearly by default.
  Sequence SetEase(Ease ease) { return Wrap(Tween::SetEase(ease)); }
  Sequence SetLoops(int loops, LoopType type = LoopType::Restart) { return Wrap(Tween::SetLoops(loops, type)); }
  Sequence SetDelay(float seconds) { return Wrap(Tween::SetDelay(seconds)); }
  Sequence SetUpdate(bool isIndependentUpdate) { return Wrap(Tween::SetUpdate(isIndependentUpdate)); }
  Sequence SetAutoKill(bool autoKill) { return Wrap(Tween::SetAutoKill(autoKill)); }
  Sequence SetTarget(engine::Object* target) { return Wrap(Tween::SetTarget(target)); }
  Sequence SetLink(engine::GameObject* go) { return Wrap(Tween::SetLink(go)); }
  Sequence OnStart(std::function<void()> cb) { return Wrap(Tween::OnStart(std::move(cb))); }
  Sequence OnUpdate(std::function<void()> cb) { return Wrap(Tween::OnUpdate(std::move(cb))); }
  Sequence OnStepComplete(std::function<void()> cb) { return Wrap(Tween::OnStepComplete(std::move(cb))); }
  Sequence OnComplete(std::function<void()> cb) { return Wrap(Tween::OnComplete(std::move(cb))); }
  Sequence OnKill(std::function<void()> cb) { return Wrap(Tween::OnKill(std::move(cb))); }

 private:
  Sequence Wrap(const Tween&) const { return *this; }
};

}  // namespace packages::tween
