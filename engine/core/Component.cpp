/*
 * Implements the parts of a component that reach beyond it, passing tag and activity questions to
 * its GameObject, and delayed calls and routines to the Engine. The component holds its own flags,
 * while the Engine holds the queues and lists that point back at it, so the destructor has to tell
 * the Engine to let go.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// gameObject_, seq_ and the lifecycle flags keep their defaults, so the copy belongs to no object
// and has not woken.
Component::Component(const Component& other) : Object(other), class_(other.class_), enabled_(other.enabled_) {}

Component::~Component() {
  if (class_) Engine::Get().ForgetComponent(this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// Needs an attached component, unlike transform(), which returns null without one.
const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
  if (isTransform_ || enabled_ == value) return;
  enabled_ = value;
  // Before Awake the flag is just stored; WakeComponent reads it later and delivers OnEnable then.
  if (!gameObject_ || gameObject_->isTemplate() || !awoken_) return;
  Engine& e = Engine::Get();
  if (value) {
    if (gameObject_->activeInHierarchy()) e.CallOnEnable(this);
  } else {
    e.CallOnDisable(this);
  }
}

void Component::Invoke(const std::string& method, float delay) {
  // The negative rate marks a call that fires once.
  Engine::Get().AddInvoke(this, method, delay, -1.0f);
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  if (rate <= 0) {
    Debug::LogError("InvokeRepeating: the repeat rate of " + method + " must be above zero.");
    return;
  }
  Engine::Get().AddInvoke(this, method, delay, rate);
}

void Component::CancelInvoke() { Engine::Get().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& method) { Engine::Get().CancelInvokes(this, &method); }
bool Component::IsInvoking() const { return Engine::Get().HasInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& method) const { return Engine::Get().HasInvoke(this, &method); }

RoutineHandle Component::StartCoroutine(Routine routine) { return Engine::Get().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(const RoutineHandle& handle) {
  if (handle.id) Engine::Get().StopRoutine(handle.id);
}
void Component::StopAllCoroutines() { Engine::Get().StopRoutinesOf(this); }

bool Component::CallMethod(const std::string& method, const MessageArg& arg) {
  // False means the name is not registered, and nothing was called.
  const MethodTable::Fn* fn = class_ ? class_->methods.Find(method) : nullptr;
  if (!fn) return false;
  (*fn)(this, arg);
  return true;
}

}  // namespace engine
