#pragma once
// What started playing, for tests and the headless runner.
#include <cstdint>
#include <deque>
#include <string>

namespace engine {

struct AudioPlayRecord {
  std::string clip;
  std::string folder;
  std::string source;  // the source's object name
  std::string group;   // its mixer group, or empty
  double time = 0;     // unscaled seconds since start
  uint64_t frame = 0;
  bool oneShot = false;
  float volume = 0;    // effective volume when it started
};

class AudioPlayLog {
 public:
  // The latest records, oldest first (at most kCapacity are kept).
  static constexpr size_t kCapacity = 4096;
  static const std::deque<AudioPlayRecord>& entries();
  // Every record ever added, kept ones or not; lets a reader pick up only new ones.
  static uint64_t totalCount();
  // How many kept records played `clip`.
  static int Count(const std::string& clip);
  static void Add(AudioPlayRecord record);
  static void Clear();
};

}  // namespace engine
