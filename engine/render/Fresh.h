#pragma once

namespace engine::detail {

// A member that starts fresh in a copy: Instantiate copies a component's
// settings, never its runtime state.
template <class T>
struct Fresh {
  T value{};
  Fresh() = default;
  Fresh(const Fresh&) {}
  Fresh& operator=(const Fresh&) {
    value = T{};
    return *this;
  }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
};

}  // namespace engine::detail
