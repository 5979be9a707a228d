/*
 * Finds where each character ends from its lead byte, with one helper shared by counting, cutting
 * and splitting, so they agree on the boundaries even in broken text.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Length of the character starting at s[i]; 1 for a byte that does not start a valid sequence.
size_t CharLength(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the length: 0xE3 >> 4 is 0xE, so three bytes.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A sequence cut short by the end counts byte by byte, which keeps s[i + k] in range.
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace

size_t Utf8::Length(const std::string& s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); i += CharLength(s, i)) ++count;
  return count;
}

std::string Utf8::Truncate(const std::string& s, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < s.size(); ++n) i += CharLength(s, i);
  return s.substr(0, i);
}

std::vector<std::string> Utf8::Split(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = CharLength(s, i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string Utf8::DropLast(const std::string& s) {
  size_t last = 0;
  // Trails i by one step, so it ends on the start of the final character.
  for (size_t i = 0; i < s.size(); i += CharLength(s, i)) last = i;
  return s.empty() ? s : s.substr(0, last);
}

}  // namespace engine
