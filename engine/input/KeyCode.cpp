/*
 * Translates between key codes and the lower-case names used to ask for keys by string. One table,
 * built on first use and constant afterwards, holds both directions: an array indexed by code and
 * a hash map keyed by name. Both lookups go through Table() and report a miss only through their
 * result, an empty string or false.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Names {
  // Sized up front because Add writes by index; a code that is given no name keeps an empty
  // string.
  std::vector<std::string> byCode = std::vector<std::string>(kKeyCodeCount);
  std::unordered_map<std::string, KeyCode> byName;

  // Names must be lower case here, since KeyCodeFromName lowers its input before the search.
  void Add(KeyCode k, const std::string& n) {
    byCode[static_cast<int>(k)] = n;
    byName[n] = k;
  }

  Names() {
    Add(KeyCode::Backspace, "backspace");
    Add(KeyCode::Tab, "tab");
    Add(KeyCode::Return, "return");
    Add(KeyCode::Pause, "pause");
    Add(KeyCode::Escape, "escape");
    Add(KeyCode::Space, "space");
    Add(KeyCode::Quote, "'");
    Add(KeyCode::Comma, ",");
    Add(KeyCode::Minus, "-");
    Add(KeyCode::Period, ".");
    Add(KeyCode::Slash, "/");
    Add(KeyCode::Semicolon, ";");
    Add(KeyCode::Equals, "=");
    Add(KeyCode::LeftBracket, "[");
    Add(KeyCode::Backslash, "\\");
    Add(KeyCode::RightBracket, "]");
    Add(KeyCode::BackQuote, "`");
    Add(KeyCode::Delete, "delete");
    // Relies on the digit codes being consecutive. The brackets keep the keypad apart: "5" is
    // Alpha5, "[5]" is Keypad5.
    for (int i = 0; i < 10; ++i) {
      Add(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), std::to_string(i));
      Add(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i), "[" + std::to_string(i) + "]");
    }
    for (int i = 0; i < 26; ++i) Add(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), std::string(1, 'a' + i));
    Add(KeyCode::KeypadPeriod, "[.]");
    Add(KeyCode::KeypadDivide, "[/]");
    Add(KeyCode::KeypadMultiply, "[*]");
    Add(KeyCode::KeypadMinus, "[-]");
    Add(KeyCode::KeypadPlus, "[+]");
    Add(KeyCode::KeypadEnter, "enter");
    Add(KeyCode::UpArrow, "up");
    Add(KeyCode::DownArrow, "down");
    Add(KeyCode::RightArrow, "right");
    Add(KeyCode::LeftArrow, "left");
    Add(KeyCode::Insert, "insert");
    Add(KeyCode::Home, "home");
    Add(KeyCode::End, "end");
    Add(KeyCode::PageUp, "page up");
    Add(KeyCode::PageDown, "page down");
    for (int i = 0; i < 12; ++i)
      Add(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), "f" + std::to_string(i + 1));
    Add(KeyCode::RightShift, "right shift");
    Add(KeyCode::LeftShift, "left shift");
    Add(KeyCode::RightControl, "right ctrl");
    Add(KeyCode::LeftControl, "left ctrl");
    Add(KeyCode::RightAlt, "right alt");
    Add(KeyCode::LeftAlt, "left alt");
    for (int i = 0; i < 7; ++i)
      Add(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + i), "mouse " + std::to_string(i));
  }
};

const Names& Table() {
  static const Names n;
  return n;
}

}  // namespace

std::string KeyCodeName(KeyCode key) {
  int i = static_cast<int>(key);
  // Code 0 and codes outside the array give an empty name.
  if (i <= 0 || i >= kKeyCodeCount) return {};
  return Table().byCode[i];
}

// Leaves out untouched when the name is unknown.
bool KeyCodeFromName(const std::string& name, KeyCode& out) {
  std::string lower = name;
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  auto& m = Table().byName;
  auto it = m.find(lower);
  if (it == m.end()) return false;
  out = it->second;
  return true;
}

}  // namespace engine
