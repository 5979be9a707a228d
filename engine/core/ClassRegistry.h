#pragma once
#include <type_traits>

#include "engine/core/ClassInfo.h"

namespace engine {

class Component;
class Collider;
struct Collision;

// Builds each component class's ClassInfo on first use.
//  - `static constexpr int ExecutionOrder = N;` sets the update order (lower first, default 0).
//  - `static void RegisterMethods(engine::MethodTable& m)` registers methods callable by name
//    (call the base class's RegisterMethods first when it has one).
class ClassRegistry {
 public:
  template <class T>
  static const ClassInfo& Get() {
    static const ClassInfo info = Make<T>();
    return info;
  }

 private:
  template <class T>
  static ClassInfo Make() {
    ClassInfo info;
    info.name = DemangleTypeName(typeid(T));
    if constexpr (requires { T::ExecutionOrder; }) info.executionOrder = T::ExecutionOrder;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) info.callbacks |= kHasUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
      info.callbacks |= kHasFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) info.callbacks |= kHasLateUpdate;
    // Physics callbacks: a class whose override the engine cannot see (not
    // public) is taken to have one.
#define QM_PHYSICS_CALLBACK(name, arg, bit)                                                        \
  if constexpr (!requires { &T::name; }) {                                                         \
    info.callbacks |= bit;                                                                         \
  } else if constexpr (!std::is_same_v<decltype(&T::name), void (Component::*)(arg)>) {           \
    info.callbacks |= bit;                                                                         \
  }
    QM_PHYSICS_CALLBACK(OnTriggerEnter, Collider*, kHasTriggerEnter)
    QM_PHYSICS_CALLBACK(OnTriggerStay, Collider*, kHasTriggerStay)
    QM_PHYSICS_CALLBACK(OnTriggerExit, Collider*, kHasTriggerExit)
    QM_PHYSICS_CALLBACK(OnCollisionEnter, const Collision&, kHasCollisionEnter)
    QM_PHYSICS_CALLBACK(OnCollisionStay, const Collision&, kHasCollisionStay)
    QM_PHYSICS_CALLBACK(OnCollisionExit, const Collision&, kHasCollisionExit)
#undef QM_PHYSICS_CALLBACK
    if constexpr (requires(MethodTable& m) { T::RegisterMethods(m); }) T::RegisterMethods(info.methods);
    if constexpr (std::is_copy_constructible_v<T>) {
      info.clone = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
    }
    return info;
  }
};

}  // namespace engine
