#pragma once
// How save values become JSON text and back, shared by the store and the prefs.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/storage/SaveStore.h"

namespace engine::save_codec {

using json = nlohmann::json;

// Bad UTF-8 in a string is replaced rather than thrown on: a save must not fail over one name.
inline std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// A discarded value when the text is not JSON.
inline json Parse(const std::string& text) { return json::parse(text, nullptr, false); }

template <class T>
constexpr SaveType TypeFor() {
  if constexpr (std::is_same_v<T, bool>) return SaveType::Bool;
  else if constexpr (std::is_same_v<T, int>) return SaveType::Int;
  else if constexpr (std::is_same_v<T, float>) return SaveType::Float;
  else if constexpr (std::is_same_v<T, std::string>) return SaveType::String;
  else if constexpr (std::is_same_v<T, std::vector<bool>>) return SaveType::BoolArray;
  else if constexpr (std::is_same_v<T, std::vector<int>>) return SaveType::IntArray;
  else if constexpr (std::is_same_v<T, std::vector<float>>) return SaveType::FloatArray;
  else if constexpr (std::is_same_v<T, std::vector<std::string>>) return SaveType::StringArray;
  else if constexpr (std::is_same_v<T, Grid<bool>>) return SaveType::BoolGrid;
  else if constexpr (std::is_same_v<T, Grid<int>>) return SaveType::IntGrid;
  else if constexpr (std::is_same_v<T, Grid<float>>) return SaveType::FloatGrid;
  else if constexpr (std::is_same_v<T, json>) return SaveType::Json;
  else static_assert(!sizeof(T), "not a save type");
}

// Each Decode checks the JSON shape itself: a hand-edited "3.5" in an int row
// must be refused, not silently truncated.
inline bool Decode(const json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

inline bool Decode(const json& j, int& out) {
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (!j.is_number_integer()) return false;
  auto v = j.get<std::int64_t>();
  if (v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

inline bool Decode(const json& j, float& out) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  if (!(std::fabs(v) <= FLT_MAX)) return false;  // out of float range: the cast would be undefined
  out = static_cast<float>(v);
  return true;
}

inline bool Decode(const json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

inline bool Decode(const json& j, json& out) {
  out = j;
  return true;
}

template <class T>
bool Decode(const json& j, std::vector<T>& out) {
  if (!j.is_array()) return false;
  out.clear();
  out.reserve(j.size());
  for (const json& e : j) {
    T v{};
    if (!Decode(e, v)) return false;
    out.push_back(std::move(v));
  }
  return true;
}

// A stored row as a T. A row of another type, or one whose value does not read
// as a T, gives false with a log line naming `store` and the key.
template <class T>
bool DecodeRow(const SaveBackend::Row& row, const char* store, const std::string& key, T& out) {
  constexpr SaveType want = TypeFor<T>();
  if (row.type != want) {
    Debug::LogWarning(std::string(store) + ": key '" + key + "' holds " + ToString(row.type) + ", asked for " +
                      ToString(want) + "; using the default");
    return false;
  }
  json j = Parse(row.value);
  if (j.is_discarded() || !Decode(j, out)) {
    Debug::LogError(std::string(store) + ": key '" + key + "' (" + ToString(want) + ") has an unreadable value '" +
                    row.value.substr(0, 80) + "'; using the default");
    return false;
  }
  return true;
}

}  // namespace engine::save_codec
