/*
 * Builds a timeline through a handle: the methods work out a position in seconds, pass the work to
 * the shared SequenceCore and return a copy of the handle for chaining. A child the core refuses
 * is logged there and the chain carries on.
 */
#include "packages/tween/Sequence.h"

#include "packages/tween/SequenceCore.h"

namespace packages::tween {
namespace {
// Null for an empty handle or a core of another kind, which turns the calls below into no-ops.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& c) {
  return dynamic_cast<detail::SequenceCore*>(c.get());
}
}  // namespace

Sequence Sequence::Append(const Tween& t) {
  if (auto* s = AsSequence(core_)) s->Insert(s->duration(), t.core());
  return *this;
}

// Callbacks and intervals do not move lastStart(), so a Join after them still lines up with the
// last placed tween.
Sequence Sequence::Join(const Tween& t) {
  if (auto* s = AsSequence(core_)) s->Insert(s->lastStart(), t.core());
  return *this;
}

Sequence Sequence::Insert(float atPosition, const Tween& t) {
  if (auto* s = AsSequence(core_)) s->Insert(atPosition, t.core());
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
  if (auto* s = AsSequence(core_)) s->AppendInterval(seconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> cb) {
  if (auto* s = AsSequence(core_)) s->InsertCallback(s->duration(), std::move(cb));
  return *this;
}

Sequence Sequence::InsertCallback(float atPosition, std::function<void()> cb) {
  if (auto* s = AsSequence(core_)) s->InsertCallback(atPosition, std::move(cb));
  return *this;
}

}  // namespace packages::tween
