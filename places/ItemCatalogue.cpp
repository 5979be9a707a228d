/*
 * Turns the catalogue's JSON text into checked records, and the records into scene objects. Parse
 * walks the text top down through Record, Part and the small readers below them, and the first bad
 * value ends it with an ItemCatalogueError that carries the place of the fault. Shipped keeps one
 * parsed catalogue for the process in a file-level pointer. BuildItemManager then has
 * MakeItemObject build an object with an ItemSub for each record, and relies on what Parse has
 * checked, such as a model with at least one part.
 */
#include "places/ItemCatalogue.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Statics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/JsonDepth.h"
#include "engine/storage/StrictJson.h"
#include "places/ItemManager.h"

namespace game {
namespace {

using json = nlohmann::json;
using engine::GameObject;

// The index in this table is the numeric value of the ItemSub::Type, since both conversions cast
// between the two. "Eat" stands at index 4, so it reads as the kind with value 4. Inserting or
// reordering a name here without the same change in the enum gives items the wrong kind.
constexpr const char* kTypeNames[] = {"Money",
                                      "None",
                                      "Recovery",
                                      "Treasures",
                                      "Eat",
                                      "Drink",
                                      "Key",
                                      "HairAcce",
                                      "RocketBullet",
                                      "PistolBullet",
                                      "AssaultRifleBullet",
                                      "SniperRifleBullet",
                                      "ShotGunBullet",
                                      "Medicine",
                                      "LandMine",
                                      "RollingPlate",
                                      "Kaban",
                                      "DanceMyst",
                                      "Charm"};
constexpr int kTypeCount = static_cast<int>(std::size(kTypeNames));

// Prices and amounts stay far from the 32-bit edges so sums of them cannot overflow.
constexpr double kMaxValue = 100000000;

using Strict = engine::StrictJson<ItemCatalogueError>;
// Being noreturn lets readers such as Shape end in a Fail call without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& why) { Strict::Fail(where, why); }
constexpr auto CheckFields = &Strict::CheckFields;

// Finiteness is tested after narrowing as well, because 1e300 is finite as a double but becomes
// infinity as a float.
float Number(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, "not a number");
  const double d = v.get<double>();
  const float f = static_cast<float>(d);
  if (!std::isfinite(d) || !std::isfinite(f)) Fail(where, "a number that is not finite");
  return f;
}

int Whole(const json& obj, const char* key, int fallback, double lo, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  const std::string at = where + " \"" + key + "\"";
  if (!it->is_number()) Fail(at, "not a number");
  const double d = it->get<double>();
  if (!std::isfinite(d)) Fail(at, "a number that is not finite");
  if (d != std::trunc(d)) Fail(at, "not a whole number");
  if (d < lo || d > kMaxValue) Fail(at, "outside " + std::to_string(static_cast<long long>(lo)) + ".." +
                                            std::to_string(static_cast<long long>(kMaxValue)));
  return static_cast<int>(d);
}

engine::Vector3 Vec(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 3) Fail(where, "not [x, y, z]");
  return {Number(v[0], where), Number(v[1], where), Number(v[2], where)};
}

// The match is exact and case-sensitive: "Box" is an unknown shape.
engine::PrimitiveType Shape(const json& v, const std::string& where) {
  if (!v.is_string()) Fail(where, "not a text");
  const std::string s = v.get<std::string>();
  if (s == "box") return engine::PrimitiveType::Box;
  if (s == "sphere") return engine::PrimitiveType::Sphere;
  if (s == "capsule") return engine::PrimitiveType::Capsule;
  if (s == "cylinder") return engine::PrimitiveType::Cylinder;
  Fail(where, "unknown shape \"" + s + "\" (box, sphere, capsule, cylinder)");
}

// Shape, size and color are required; without "at" the part sits at the item's origin.
ItemPart Part(const json& p, const std::string& where) {
  CheckFields(p, {"shape", "size", "at", "color"}, where);
  ItemPart part;
  if (!p.contains("shape")) Fail(where, "missing \"shape\"");
  part.shape = Shape(p["shape"], where + " \"shape\"");
  if (!p.contains("size")) Fail(where, "missing \"size\"");
  part.size = Vec(p["size"], where + " \"size\"");
  // The bounds hold for each axis separately: 5 passes, 0 and 5.1 do not. The first part's size
  // may also become the item's collider size in MakeItemObject.
  if (!(part.size.x > 0 && part.size.y > 0 && part.size.z > 0 && part.size.x <= 5 && part.size.y <= 5 &&
        part.size.z <= 5))
    Fail(where + " \"size\"", "sizes must be in (0, 5] metres");
  if (p.contains("at")) {
    part.at = Vec(p["at"], where + " \"at\"");
    // The limit is per axis and not a distance, so (5, 5, 5) is accepted.
    if (std::abs(part.at.x) > 5 || std::abs(part.at.y) > 5 || std::abs(part.at.z) > 5)
      Fail(where + " \"at\"", "more than 5 m from the item");
  }
  if (!p.contains("color")) Fail(where, "missing \"color\"");
  const json& c = p["color"];
  const std::string cat = where + " \"color\"";
  if (!c.is_array() || c.size() != 3) Fail(cat, "not [r, g, b] (0..255)");
  int rgb[3];
  for (size_t i = 0; i < 3; ++i) {
    // A float holds 0..255 exactly, so comparing with trunc is enough to refuse 127.5, and the
    // cast below loses nothing.
    const float f = Number(c[i], cat);
    if (f < 0 || f > 255 || f != std::trunc(f)) Fail(cat, "components are whole numbers 0..255");
    rgb[i] = static_cast<int>(f);
  }
  part.color = engine::Color::FromRGB255(rgb[0], rgb[1], rgb[2]);
  return part;
}

// The name is read first so that later errors can quote it beside the entry's index. Optional
// fields fall back to the values given here, and these win over the defaults in ItemRecord: an
// entry without "amount" gets 1, not 0.
ItemRecord Record(const json& e, const std::string& where) {
  CheckFields(e, {"name", "kind", "value", "recovery", "amount", "only_one", "model", "cover"}, where);
  ItemRecord r;
  auto name = e.find("name");
  if (name == e.end() || !name->is_string() || name->get<std::string>().empty())
    Fail(where, "\"name\" must be a non-empty text");
  r.name = name->get<std::string>();
  const std::string at = where + " \"" + r.name + "\"";
  auto kind = e.find("kind");
  if (kind == e.end() || !kind->is_string()) Fail(at, "\"kind\" must be a text");
  const auto type = ItemTypeFromName(kind->get<std::string>());
  if (!type) Fail(at, "unknown kind \"" + kind->get<std::string>() + "\"");
  // Money has a valid type name, so it has to be refused separately. ItemGetTrigger pays money out
  // from its own amount and needs no ItemSub for it.
  if (*type == ItemSub::Type::Money) Fail(at, "money is a pickup, not a catalogue item");
  r.type = *type;
  // Zero is allowed and makes the item free when it is picked up, see ItemGetTrigger::TakeItem.
  r.value = Whole(e, "value", 100, 0, at);
  r.recovery = Whole(e, "recovery", 0, 0, at);
  r.amount = Whole(e, "amount", 1, 0, at);
  if (auto o = e.find("only_one"); o != e.end()) {
    if (!o->is_boolean()) Fail(at + " \"only_one\"", "not true or false");
    r.onlyOne = o->get<bool>();
  }
  // The lower limit of one part matters later: MakeItemObject calls model.front() for placed
  // kinds.
  auto model = e.find("model");
  if (model == e.end() || !model->is_array() || model->empty() || model->size() > 8)
    Fail(at, "\"model\" must list 1 to 8 parts");
  for (size_t i = 0; i < model->size(); ++i)
    r.model.push_back(Part((*model)[i], at + " model part " + std::to_string(i)));
  if (auto c = e.find("cover"); c != e.end()) r.cover = Part(*c, at + " cover");
  return r;
}

// Empty until the first call of Shipped(), and again after the reset below. A reference obtained
// from Shipped() must not be kept across that reset, as it would dangle.
std::unique_ptr<ItemCatalogue> shipped;
// The bool exists for its initialiser, which registers the reset at static initialisation.
[[maybe_unused]] const bool kShippedReset = engine::RegisterStaticReset([] { shipped.reset(); });

// The parent is set without keeping the world position, so p.at is an offset inside the item
// wherever the item stands.
GameObject* PartObject(const ItemPart& p, const std::string& name, GameObject* item) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(item->transform(), false);
  go->transform()->SetLocalPosition(p.at);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(p.shape, p.size);
  r->material()->SetColor(p.color);
  return go;
}

// The same three kinds as IsPlaced in ItemListManager.cpp, where Use switches the collider on when
// the item is put down. Change both together: a kind listed there alone would be placed without
// this collider.
bool PlacedKind(ItemSub::Type t) {
  return t == ItemSub::Type::LandMine || t == ItemSub::Type::RollingPlate || t == ItemSub::Type::DanceMyst;
}

}  // namespace

const char* ItemTypeName(ItemSub::Type type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kTypeCount ? kTypeNames[i] : nullptr;
}

std::optional<ItemSub::Type> ItemTypeFromName(const std::string& name) {
  for (int i = 0; i < kTypeCount; ++i)
    if (name == kTypeNames[i]) return static_cast<ItemSub::Type>(i);
  return std::nullopt;
}

// All or nothing: a single bad entry throws and no partial catalogue is returned.
ItemCatalogue ItemCatalogue::Parse(const std::string& text, const std::string& file) {
  // A valid file needs six levels: root, items list, item, model list, part, and its size,
  // position or color array.
  constexpr int kMaxDepth = 8;
  json root;
  std::string why;
  const engine::JsonParse parsed = engine::ParseJsonLimited(text, kMaxDepth, root, why);
  if (parsed == engine::JsonParse::NotJson) Fail(file, "not valid JSON: " + why);
  if (parsed == engine::JsonParse::TooDeep) Fail(file, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
  CheckFields(root, {"items"}, file);
  auto items = root.find("items");
  if (items == root.end() || !items->is_array()) Fail(file, "\"items\" must be a list");
  ItemCatalogue out;
  std::set<std::string> names;
  for (size_t i = 0; i < items->size(); ++i) {
    ItemRecord r = Record((*items)[i], file + ": item " + std::to_string(i));
    // insert reports false in second when the name is already there. Find returns the first match,
    // so a second record of the same name could not be reached.
    if (!names.insert(r.name).second) Fail(file + ": item " + std::to_string(i), "\"" + r.name + "\" given twice");
    out.items.push_back(std::move(r));
  }
  return out;
}

const ItemCatalogue& ItemCatalogue::Shipped() {
  if (shipped) return *shipped;
  // The empty catalogue is stored before loading, so a missing or bad file is also remembered:
  // later calls return it without reading or logging again.
  shipped = std::make_unique<ItemCatalogue>();
  const std::string file = "items/catalogue.json";
  auto text = engine::Resources::LoadText("items/catalogue");
  if (!text) {
    engine::Debug::LogError(file + ": missing; the town has no items");
    return *shipped;
  }
  // The assignment happens after Parse has returned, so an exception leaves the stored catalogue
  // empty.
  try {
    *shipped = Parse(*text, file);
  } catch (const ItemCatalogueError& e) {
    engine::Debug::LogError(std::string(e.what()) + "; the town has no items");
  }
  return *shipped;
}

// The pointer leads into the items vector and is valid while that vector is unchanged. Null means
// no record has exactly this name.
const ItemRecord* ItemCatalogue::Find(const std::string& name) const {
  for (const ItemRecord& r : items)
    if (r.name == name) return &r;
  return nullptr;
}

// The object is handed back active; BuildItemManager switches its own off. A record of a placed
// kind must have at least one model part.
GameObject* MakeItemObject(const ItemRecord& record, engine::Transform* parent) {
  GameObject* item = GameObject::Create(record.name);
  if (parent) item->transform()->SetParent(parent, false);
  auto* sub = item->AddComponent<ItemSub>();
  sub->Name = record.name;
  sub->type = record.type;
  sub->Amount = record.amount;
  sub->Recovery = record.recovery;
  sub->value = record.value;
  sub->OnlyOne = record.onlyOne;
  for (size_t i = 0; i < record.model.size(); ++i) PartObject(record.model[i], "Part" + std::to_string(i), item);
  if (record.cover) sub->CoverObj = PartObject(*record.cover, "Cover", item);
  // Things put down in the world stand on a collider, off while carried.
  if (PlacedKind(record.type)) {
    // The box takes size and centre from the first part alone, so the order of the parts in the
    // file decides what a placed item stands on.
    auto* box = item->AddComponent<engine::BoxCollider>();
    box->SetSize(record.model.front().size);
    box->SetCenter(record.model.front().at);
    box->SetEnabled(false);
  }
  return item;
}

ItemManager* BuildItemManager(const ItemCatalogue& catalogue) {
  GameObject* root = GameObject::Create("ItemManager");
  auto* manager = root->AddComponent<ItemManager>();
  for (const ItemRecord& r : catalogue.items) {
    GameObject* item = MakeItemObject(r, root->transform());
    item->SetActive(false);
    manager->itemsubs.emplace_back(item->GetComponent<ItemSub>());
  }
  return manager;
}

}  // namespace game
