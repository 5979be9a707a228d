/*
 * Turns the shop file into checked records. Parse walks the JSON, Shop builds one record per
 * counter or for the café, and Good checks each entry against the catalogue and the words the
 * purchase menu goes by. A fault found on the way throws ShopListError through Fail, so Parse
 * gives a whole list or none. Shipped keeps the result of one read and turns that error into a log
 * line.
 */
#include "places/ShopList.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Statics.h"
#include "engine/storage/JsonDepth.h"
#include "engine/storage/StrictJson.h"
#include "places/ItemCatalogue.h"
#include "places/ShoppingSentakuManager.h"

namespace game {
namespace {

using json = nlohmann::json;

// Well below 2147483647, so the cast to a 32-bit int in Good keeps the value.
constexpr double kMaxPrice = 100000000;

using Strict = engine::StrictJson<ShopListError>;
// Being noreturn, it ends the caller's path: Good uses r after its null test without a return.
[[noreturn]] void Fail(const std::string& where, const std::string& why) { Strict::Fail(where, why); }
constexpr auto CheckFields = &Strict::CheckFields;

// An absent optional key gives "", but a key that is present must hold text: an unattended counter
// leaves "clerk" out, while "clerk": "" fails.
std::string Text(const json& obj, const char* key, bool required, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(where, std::string("missing \"") + key + "\"");
    return "";
  }
  if (!it->is_string() || it->get<std::string>().empty())
    Fail(where + " \"" + key + "\"", "not a text with something in it");
  return it->get<std::string>();
}

bool Has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

ShopGood Good(const json& g, const std::string& where, const ItemCatalogue& catalogue, bool cafe) {
  CheckFields(g, {"item", "price"}, where);
  ShopGood good;
  good.item = Text(g, "item", true, where);
  const ItemRecord* r = catalogue.Find(good.item);
  if (!r) Fail(where, "\"" + good.item + "\" is not in the item catalogue");
  // Without the key the price stays -1. The file itself cannot give -1, so that mark is never
  // mistaken for a set price.
  if (auto p = g.find("price"); p != g.end()) {
    const std::string at = where + " \"price\"";
    if (!p->is_number()) Fail(at, "not a number");
    const double d = p->get<double>();
    if (!std::isfinite(d)) Fail(at, "a number that is not finite");
    // Read as a double, so 120.0 passes as 120 while 120.5 and -1 fail; 0 is allowed.
    if (d != std::trunc(d) || d < 0 || d > kMaxPrice) Fail(at, "not a whole number 0..100000000");
    good.price = static_cast<int>(d);
  }
  const std::string& n = r->name;
  if (cafe) {
    if (!Has(n, "Cafe_")) Fail(where, "\"" + n + "\" is no café dish (its name has no \"Cafe_\")");
  } else if (Has(n, "Cafe_")) {
    Fail(where, "\"" + n + "\" is served at the café's seats, not sold at a counter");
  }
  // The words are the itemWord entries of kWeapons in ShoppingSentakuManager.cpp, so a new weapon
  // has to be added in both places.
  if (Has(n, "Bullet")) {
    bool weapon = false;
    for (const char* w : {"Rocket", "Pistol", "Assault", "ShotGun", "Sniper"}) weapon |= Has(n, w);
    if (!weapon) Fail(where, "the ammunition \"" + n + "\" names no weapon (Rocket, Pistol, Assault, ShotGun, Sniper)");
    if (r->amount <= 0) Fail(where, "the ammunition \"" + n + "\" has no amount in the catalogue");
  } else if (r->type == ItemSub::Type::Charm && ShoppingSentakuManager::CharmOf(n) < 0) {
    Fail(where, "the charm \"" + n + "\" names no charm (RecoverUp, DamageDown, LikabilityUp)");
  }
  return good;
}

// A counter and the café share one shape; the flag only picks the key names and the rule for
// dishes.
ShopRecord Shop(const json& s, const std::string& where, const ItemCatalogue& catalogue, bool cafe) {
  CheckFields(s, {cafe ? "seats" : "counter", cafe ? "waiter" : "clerk", "goods"}, where);
  ShopRecord r;
  r.place = Text(s, cafe ? "seats" : "counter", true, where);
  r.clerk = Text(s, cafe ? "waiter" : "clerk", false, where);
  auto goods = s.find("goods");
  if (goods == s.end() || !goods->is_array() || goods->empty() ||
      goods->size() > static_cast<size_t>(ShoppingSentakuManager::MaxOptions))
    Fail(where, "\"goods\" must list 1 to " + std::to_string(ShoppingSentakuManager::MaxOptions) + " goods");
  for (size_t i = 0; i < goods->size(); ++i)
    r.goods.push_back(Good((*goods)[i], where + " good " + std::to_string(i), catalogue, cafe));
  return r;
}

// Null means not read yet. A static reset destroys the list, so a reference from Shipped must not
// be kept across it.
std::unique_ptr<ShopList> shipped;
[[maybe_unused]] const bool kShippedReset = engine::RegisterStaticReset([] { shipped.reset(); });

}  // namespace

ShopList ShopList::Parse(const std::string& text, const std::string& file, const ItemCatalogue& catalogue) {
  // A valid file nests five containers: the root, the shop list, a shop, its goods and a good.
  constexpr int kMaxDepth = 6;
  json root;
  std::string why;
  const engine::JsonParse parsed = engine::ParseJsonLimited(text, kMaxDepth, root, why);
  if (parsed == engine::JsonParse::NotJson) Fail(file, "not valid JSON: " + why);
  if (parsed == engine::JsonParse::TooDeep) Fail(file, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
  CheckFields(root, {"shops", "cafe"}, file);
  auto shops = root.find("shops");
  if (shops == root.end() || !shops->is_array()) Fail(file, "\"shops\" must be a list");
  ShopList out;
  std::set<std::string> counters;
  for (size_t i = 0; i < shops->size(); ++i) {
    const std::string at = file + ": shop " + std::to_string(i);
    ShopRecord r = Shop((*shops)[i], at, catalogue, false);
    // insert gives false for a place already in the set. The café's place is not part of this
    // test.
    if (!counters.insert(r.place).second) Fail(at, "the counter \"" + r.place + "\" is given twice");
    out.shops.push_back(std::move(r));
  }
  auto cafe = root.find("cafe");
  if (cafe == root.end()) Fail(file, "missing \"cafe\"");
  out.cafe = Shop(*cafe, file + ": cafe", catalogue, true);
  return out;
}

const ShopList& ShopList::Shipped() {
  if (shipped) return *shipped;
  // Stored empty before the read, so a failure leaves an empty list that later calls return
  // without reading or logging again.
  shipped = std::make_unique<ShopList>();
  const std::string file = "shops/shops.json";
  auto text = engine::Resources::LoadText("shops/shops");
  if (!text) {
    engine::Debug::LogError(file + ": missing; the town's shops sell nothing");
    return *shipped;
  }
  try {
    *shipped = Parse(*text, file, ItemCatalogue::Shipped());
  } catch (const ShopListError& e) {
    engine::Debug::LogError(std::string(e.what()) + "; the town's shops sell nothing");
  }
  return *shipped;
}

}  // namespace game
