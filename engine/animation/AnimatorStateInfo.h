#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Stable 32-bit hash of a state or parameter name (FNV-1a); "" hashes to 0.
inline int AnimatorNameHash(std::string_view s) {
  if (s.empty()) return 0;
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// A snapshot of one layer's current (or next) state. Default-constructed when
// the layer has no such state.
struct AnimatorStateInfo {
  int fullPathHash = 0;   // "Layer.StateName"
  int shortNameHash = 0;  // the part after the last '.'
  int nameHash = 0;       // the state's name as the controller gives it
  float normalizedTime = 0;  // 1 per pass through the clip; keeps growing past 1
  float length = 0;          // seconds of one pass at the state's speed
  float speed = 1;
  float speedMultiplier = 1;
  bool loop = false;
  std::string name;

  // True for the full path, the controller's name or the short name.
  bool IsName(std::string_view n) const {
    if (name.empty()) return false;
    int h = AnimatorNameHash(n);
    return h == fullPathHash || h == nameHash || h == shortNameHash;
  }
};

}  // namespace engine
