#pragma once
// The checks every strict data reader makes on a JSON object, failing with the
// reader's own error type as "<where>: <why>".
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

template <class Error>
struct StrictJson {
  using json = nlohmann::json;

  [[noreturn]] static void Fail(const std::string& where, const std::string& why) { throw Error(where + ": " + why); }

  // `obj` is an object holding only the `known` fields.
  static void CheckFields(const json& obj, std::initializer_list<const char*> known, const std::string& where) {
    if (!obj.is_object()) Fail(where, "not an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok |= it.key() == k;
      if (!ok) Fail(where, "unknown field \"" + it.key() + "\"");
    }
  }

  // The field that must be there.
  static const json& Field(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(where, std::string("missing \"") + key + "\"");
    return *it;
  }

  // An optional true or false, false when left out.
  static bool Flag(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (!it->is_boolean()) Fail(where + " \"" + key + "\"", "not true or false");
    return it->get<bool>();
  }
};

}  // namespace engine
