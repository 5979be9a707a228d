#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

// 32 named layers; a mask has bit N for layer N.
struct LayerMask {
  int32_t value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(int32_t v) : value(v) {}
  constexpr operator int32_t() const { return value; }

  static int NameToLayer(const std::string& name);  // -1 when unnamed
  static std::string LayerToName(int layer);
  static int32_t GetMask(std::initializer_list<std::string> names);
  static void SetLayerName(int layer, const std::string& name);
  static void ResetNames();
};

constexpr int32_t kAllLayers = ~0;
constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);  // everything but "Ignore Raycast"

}  // namespace engine
