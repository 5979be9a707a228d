#pragma once
// Counting and cutting UTF-8 text by characters (code points), so one Japanese
// character counts as one.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct Utf8 {
  static size_t Length(const std::string& s);
  // The first `count` characters.
  static std::string Truncate(const std::string& s, size_t count);
  // Splits into characters; a broken byte becomes a character of its own.
  static std::vector<std::string> Split(const std::string& s);
  // Drops the last character.
  static std::string DropLast(const std::string& s);
};

}  // namespace engine
