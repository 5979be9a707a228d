/*
 * Reads the pickup file into typed rows and refuses the whole file at the first bad entry. Parse
 * checks the JSON shape, then walks the item, money and bag lists, looking names up in the
 * catalogue and building an error location as it descends. Shipped runs Parse once on the game's
 * own file and keeps the result for later callers.
 */
#include "places/PickupList.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Statics.h"
#include "engine/storage/JsonDepth.h"
#include "engine/storage/StrictJson.h"
#include "places/ItemCatalogue.h"

namespace game {
namespace {

using json = nlohmann::json;

// Pickups lie within the town's ground.
constexpr float kReach = 2000.0f;

using Strict = engine::StrictJson<PickupListError>;
// Declared noreturn, so code after a failed check can rely on the check having held, such as the
// dereference at the end of Item.
[[noreturn]] void Fail(const std::string& where, const std::string& why) { Strict::Fail(where, why); }
constexpr auto CheckFields = &Strict::CheckFields;
constexpr auto Field = &Strict::Field;
constexpr auto Flag = &Strict::Flag;

// Reads a three-number array whose components must each lie in lo..hi, both ends included. Errors
// name the full path, for example: items/pickups.json: money pickup 3 "hidden" "at".
engine::Vector3 Vec(const json& obj, const char* key, const std::string& where, float lo, float hi) {
  const std::string at = where + " \"" + key + "\"";
  const json& v = Field(obj, key, where);
  if (!v.is_array() || v.size() != 3) Fail(at, "not [x, y, z]");
  float out[3];
  for (size_t i = 0; i < 3; ++i) {
    if (!v[i].is_number()) Fail(at, "not a number");
    const double d = v[i].get<double>();
    // Must stay beside the range test: a NaN compares false with both bounds and would pass it.
    if (!std::isfinite(d)) Fail(at, "a number that is not finite");
    // Compared as double, before narrowing, so rounding to float cannot pull an outside value into
    // range.
    if (d < lo || d > hi) Fail(at, "outside " + std::to_string(lo) + ".." + std::to_string(hi));
    out[i] = static_cast<float>(d);
  }
  return {out[0], out[1], out[2]};
}

// A missing list counts as empty, while a present one of another type is an error. The result
// refers into root, so root must outlive it.
const json& List(const json& root, const char* key, const std::string& file) {
  // Static, because the function returns a reference to it.
  static const json empty = json::array();
  auto it = root.find(key);
  if (it == root.end()) return empty;
  if (!it->is_array()) Fail(file + " \"" + key + "\"", "not a list");
  return *it;
}

const ItemRecord& Item(const json& e, const std::string& where, const ItemCatalogue& catalogue) {
  const json& v = Field(e, "item", where);
  if (!v.is_string()) Fail(where + " \"item\"", "not a text");
  const ItemRecord* r = catalogue.Find(v.get<std::string>());
  if (!r) Fail(where, "no item \"" + v.get<std::string>() + "\" in the catalogue");
  return *r;
}

// Null until the first call of Shipped; the registered static reset drops it, and the next call
// reads the file again.
std::unique_ptr<PickupList> shipped;
[[maybe_unused]] const bool kShippedReset = engine::RegisterStaticReset([] { shipped.reset(); });

}  // namespace

PickupList PickupList::Parse(const std::string& text, const std::string& file, const ItemCatalogue& catalogue) {
  // The deepest shape read here has five levels: root, moneys, entry, hidden, and its at or size
  // array.
  constexpr int kMaxDepth = 8;
  json root;
  std::string why;
  const engine::JsonParse parsed = engine::ParseJsonLimited(text, kMaxDepth, root, why);
  if (parsed == engine::JsonParse::NotJson) Fail(file, "not valid JSON: " + why);
  if (parsed == engine::JsonParse::TooDeep) Fail(file, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
  CheckFields(root, {"items", "moneys", "bags"}, file);
  PickupList out;
  const json& items = List(root, "items", file);
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string where = file + ": item pickup " + std::to_string(i);
    CheckFields(items[i], {"item", "at", "free"}, where);
    const ItemRecord& r = Item(items[i], where, catalogue);
    // Bags and ordinary items are kept apart: this loop refuses the Kaban kind and the bag loop
    // accepts nothing else.
    if (r.type == ItemSub::Type::Kaban) Fail(where, "\"" + r.name + "\" is a school bag: list it under \"bags\"");
    out.items.push_back({r.name, Vec(items[i], "at", where, -kReach, kReach), Flag(items[i], "free", where)});
  }
  const json& moneys = List(root, "moneys", file);
  for (size_t i = 0; i < moneys.size(); ++i) {
    const std::string where = file + ": money pickup " + std::to_string(i);
    const json& m = moneys[i];
    CheckFields(m, {"amount", "at", "hidden"}, where);
    MoneyPickupRow row;
    const json& amount = Field(m, "amount", where);
    // The integer test comes first, so 100.0 and text are refused before any conversion. The upper
    // bound also keeps the cast to int below from overflowing.
    if (!amount.is_number_integer() || amount.get<long long>() < 1 || amount.get<long long>() > 100000000)
      Fail(where + " \"amount\"", "not a whole number of yen 1..100000000");
    row.amount = static_cast<int>(amount.get<long long>());
    row.at = Vec(m, "at", where, -kReach, kReach);
    // Without this field the row's optional stays empty and the money has no reveal volume; once
    // present, its three fields are checked like any others.
    if (auto h = m.find("hidden"); h != m.end()) {
      const std::string hw = where + " \"hidden\"";
      CheckFields(*h, {"at", "size", "car_only"}, hw);
      MoneyRevealRow reveal;
      reveal.at = Vec(*h, "at", hw, -kReach, kReach);
      reveal.size = Vec(*h, "size", hw, 0.1f, 100);
      reveal.carOnly = Flag(*h, "car_only", hw);
      row.hidden = reveal;
    }
    out.moneys.push_back(row);
  }
  const json& bags = List(root, "bags", file);
  for (size_t i = 0; i < bags.size(); ++i) {
    const std::string where = file + ": bag " + std::to_string(i);
    CheckFields(bags[i], {"item", "at"}, where);
    const ItemRecord& r = Item(bags[i], where, catalogue);
    if (r.type != ItemSub::Type::Kaban) Fail(where, "\"" + r.name + "\" is not a school bag");
    // The match is case-sensitive and may fall anywhere in the name, so a name with "blue" alone
    // is refused.
    if (r.name.find("Blue") == std::string::npos && r.name.find("Pink") == std::string::npos)
      Fail(where, "\"" + r.name + "\" names no colour (Blue or Pink)");
    out.bags.push_back({r.name, Vec(bags[i], "at", where, -kReach, kReach)});
  }
  return out;
}

const PickupList& PickupList::Shipped() {
  if (shipped) return *shipped;
  // The empty list is stored before reading, so a missing or bad file is logged once and later
  // calls return the empty list without trying again.
  shipped = std::make_unique<PickupList>();
  const std::string file = "items/pickups.json";
  auto text = engine::Resources::LoadText("items/pickups");
  if (!text) {
    engine::Debug::LogError(file + ": missing; the town has no pickups");
    return *shipped;
  }
  // Parse builds its own list and the assignment happens only when it returns, so an error in a
  // late entry leaves no half-filled result.
  try {
    *shipped = Parse(*text, file, ItemCatalogue::Shipped());
  } catch (const PickupListError& e) {
    engine::Debug::LogError(std::string(e.what()) + "; the town has no pickups");
  }
  return *shipped;
}

}  // namespace game
