#pragma once
#include <type_traits>
#include <utility>

namespace engine::detail {

// A member that starts fresh in a copy: Instantiate copies a component's
// settings, never its runtime state. A copy starts from the value the member
// was initialised with, so `Fresh<int> slot_ = -1;` is -1 in every clone;
// assigning one Fresh to another (`prev_ = curr_`) takes its value. Beware
// `auto x = member_;`: that is a copy, and starts fresh; write `.value`. With every runtime member wrapped in Fresh, a
// component keeps the compiler's copy constructor, and a new setting cannot be
// left out of clones.
//
// It reads like what it holds: a number, flag or pointer converts to it and
// takes assignments (`if (record_)`, `record_ = p`, `record_->x`, `++count_`);
// a struct, container or handle is one (`list_.push_back(x)`,
// `for (auto* a : list_)`, `body_.get()`), and `->` reaches into a struct.
// `.value` is the held value itself.
template <class T>
struct Fresh {
  T value{};
  Fresh() = default;
  Fresh(const T& v) : value(v), initial_(v) {}
  Fresh(const Fresh& o) : value(o.initial_), initial_(o.initial_) {}
  Fresh& operator=(const Fresh& o) {
    value = o.value;
    return *this;
  }
  Fresh& operator=(const T& v) {
    value = v;
    return *this;
  }
  operator T&() { return value; }
  operator const T&() const { return value; }
  auto operator->() {
    if constexpr (std::is_pointer_v<T>)
      return value;
    else
      return &value;
  }
  auto operator->() const {
    if constexpr (std::is_pointer_v<T>)
      return value;
    else
      return &value;
  }

 private:
  T initial_{};
};

template <class T>
concept FreshClass = std::is_class_v<T> && !std::is_final_v<T>;
template <class T>
concept HasArrow = requires(T& t) { t.operator->(); };

template <class T>
struct FreshBase : T {
  T& value = *this;
  FreshBase() = default;
  FreshBase(const T& v) : T(v), initial_(v) {}
  FreshBase(const FreshBase& o) : T(o.initial_), initial_(o.initial_) {}
  FreshBase& operator=(const FreshBase& o) {
    value = o.value;
    return *this;
  }
  FreshBase& operator=(const T& v) {
    value = v;
    return *this;
  }

 private:
  T initial_{};
};

// Structs and containers: `->` reaches their members.
template <FreshClass T>
  requires(!HasArrow<T>)
struct Fresh<T> : FreshBase<T> {
  using FreshBase<T>::FreshBase;
  using FreshBase<T>::operator=;
  T* operator->() { return this; }
  const T* operator->() const { return this; }
};

// Handles and smart pointers keep their own `->`.
template <FreshClass T>
  requires HasArrow<T>
struct Fresh<T> : FreshBase<T> {
  using FreshBase<T>::FreshBase;
  using FreshBase<T>::operator=;
};

}  // namespace engine::detail
