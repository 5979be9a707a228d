#pragma once
// What every fuzz target shares: the input as text, a quiet log and the shipped
// data folder as the data root (some readers check names against other tables).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Once per process, before the first input.
inline void Init() {
  static const bool done = [] {
    engine::Debug::SetConsole(false);
    engine::Resources::SetDataRoot(QM_FUZZ_DATA_DIR);
    return true;
  }();
  (void)done;
}

// Splits an input made of several files: the first one, then each
// "\n=== NAME\n" line starts a file called NAME.
inline std::vector<std::pair<std::string, std::string>> Files(const std::string& text, const std::string& first) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::string mark = "\n=== ";
  std::string name = first;
  size_t at = 0;
  while (true) {
    const size_t next = text.find(mark, at);
    out.emplace_back(name, text.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
    const size_t nameAt = next + mark.size();
    const size_t end = text.find('\n', nameAt);
    name = text.substr(nameAt, end == std::string::npos ? std::string::npos : end - nameAt);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

}  // namespace fuzz
