#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A piece of behaviour attached to a GameObject. Override the callbacks you need;
// they must be public so the engine can tell which ones a class uses.
class Component : public Object {
 public:
  Component() = default;
  // Copies state for Instantiate; lifecycle state starts fresh.
  Component(const Component& other);
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  // Shorthands for the same calls on gameObject().
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Components other than Transform can be switched off; callbacks follow.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks; they reach disabled components too.
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& c) {}
  virtual void OnCollisionStay(const Collision& c) {}
  virtual void OnCollisionExit(const Collision& c) {}

  // Visibility callbacks from renderers on the same object.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // Delayed calls by method name, in scaled time. They keep firing while the
  // component is disabled or its object inactive, and die with the component.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

  // Routines run at once up to their first wait; they stop when the object is
  // deactivated or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Calls a named method registered by this component's class.
  bool CallMethod(const std::string& method, const MessageArg& arg = {});

  const ClassInfo& classInfo() const { return *class_; }
  bool started() const { return started_; }
  uint64_t creationOrder() const { return seq_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Transform;
  friend GameObject* Instantiate(const GameObject*, Transform*, bool);

  GameObject* gameObject_ = nullptr;
  const ClassInfo* class_ = nullptr;
  uint64_t seq_ = 0;  // creation order, for a stable update order
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool onEnableCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroying_ = false;
  bool isTransform_ = false;
};

// A component that can be enabled and disabled.
class Behaviour : public Component {};

}  // namespace engine
