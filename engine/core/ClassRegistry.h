#pragma once
#include <type_traits>

#include "engine/core/ClassInfo.h"

namespace engine {

class Component;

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
    if constexpr (requires(MethodTable& m) { T::RegisterMethods(m); }) T::RegisterMethods(info.methods);
    if constexpr (std::is_copy_constructible_v<T>) {
      info.clone = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
    }
    return info;
  }
};

}  // namespace engine
