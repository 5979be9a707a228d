#pragma once
// Checks on text that comes from outside the game (data files, scripts, the
// save): everything shown or printed as JSON must be well-formed UTF-8.
#include <string>

namespace game {

// True when `s` is well-formed UTF-8: no stray continuation bytes, no cut-off,
// overlong or surrogate sequences, nothing past U+10FFFF.
bool IsValidUtf8(const std::string& s);
// `s` with each byte that does not start a well-formed sequence replaced by
// U+FFFD; well-formed text comes back unchanged.
std::string RepairUtf8(const std::string& s);

}  // namespace game
