#pragma once
// What the engine knows of each component class: name, update order,
// which callbacks it overrides, its named methods and how to copy it.
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Methods.h"

namespace engine {

class Component;

enum CallbackBits : uint32_t {
  kHasUpdate = 1u << 0,
  kHasFixedUpdate = 1u << 1,
  kHasLateUpdate = 1u << 2,
  kHasTriggerEnter = 1u << 3,
  kHasTriggerStay = 1u << 4,
  kHasTriggerExit = 1u << 5,
  kHasCollisionEnter = 1u << 6,
  kHasCollisionStay = 1u << 7,
  kHasCollisionExit = 1u << 8,
};

struct ClassInfo {
  std::string name;
  int executionOrder = 0;
  uint32_t callbacks = 0;
  MethodTable methods;
  Component* (*clone)(const Component&) = nullptr;
};

std::string DemangleTypeName(const std::type_info& t);

}  // namespace engine
