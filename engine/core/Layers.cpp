/*
 * Maps layer names to indices 0 to 31 and builds bit masks from them, over one shared table that
 * can be renamed at run time and put back to its defaults.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32> DefaultNames() {
  std::array<std::string, 32> n{};
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> n = DefaultNames();
  return n;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  auto& n = Names();
  // The lowest index wins when two layers share a name. Unnamed layers hold empty strings, so an
  // empty name must not match.
  for (int i = 0; i < 32; ++i)
    if (!name.empty() && n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return "";
  return Names()[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
  int32_t mask = 0;
  for (auto& s : names) {
    int l = NameToLayer(s);
    // Unknown names add no bit. With the default names, "Water" and "UI" give 16 | 32 = 48.
    if (l >= 0) mask |= static_cast<int32_t>(1u << l);
  }
  return mask;
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
  if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = name;
}

void LayerMask::ResetNames() { Names() = DefaultNames(); }

}  // namespace engine
