/*
 * Keeps a list of listeners and calls them in the order they were added. Ids count up from 1, and
 * 0 reports a rejected listener. Copies take over only the method bindings, with their ids and the
 * counter, so ids the copy gives out later stay distinct from those it inherited.
 */
#include "packages/spline/SplineEvent.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace packages::spline {

SplineEvent::SplineEvent(const SplineEvent& other) : nextId_(other.nextId_) {
  for (const Listener& l : other.listeners_)
    if (!l.fn) listeners_.push_back(l);
}

SplineEvent& SplineEvent::operator=(const SplineEvent& other) {
  if (this == &other) return *this;
  listeners_.clear();
  nextId_ = other.nextId_;
  for (const Listener& l : other.listeners_)
    if (!l.fn) listeners_.push_back(l);
  return *this;
}

int SplineEvent::AddListener(std::function<void()> fn) {
  if (!fn) return 0;
  Listener l;
  l.id = nextId_++;
  l.fn = std::move(fn);
  listeners_.push_back(std::move(l));
  return listeners_.back().id;
}

int SplineEvent::AddListener(engine::Component* target, const std::string& method, const engine::MessageArg& arg) {
  if (!target || method.empty()) {
    engine::Debug::LogWarning("SplineEvent: a listener needs a component and a method name.");
    return 0;
  }
  Listener l;
  l.id = nextId_++;
  l.target = target;
  l.method = method;
  l.arg = arg;
  listeners_.push_back(std::move(l));
  return listeners_.back().id;
}

void SplineEvent::RemoveListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

void SplineEvent::RemoveAllListeners() { listeners_.clear(); }

void SplineEvent::Invoke() {
  // Listeners may add or remove listeners while they run.
  std::vector<Listener> now = listeners_;
  // The loop runs on the copy, so a listener removed during the round is still called and one
  // added waits for the next Invoke(). State that a function object holds by value changes only in
  // the copy.
  for (Listener& l : now) {
    if (l.fn) {
      l.fn();
      continue;
    }
    engine::Component* c = l.target.get();
    if (!c) continue;
    if (!c->CallMethod(l.method, l.arg))
      engine::Debug::LogWarning("SplineEvent: " + c->classInfo().name + " has no method '" + l.method + "'.");
  }
}

}  // namespace packages::spline
