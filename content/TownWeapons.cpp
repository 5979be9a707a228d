/*
 * Reads the weapon list from JSON under strict checks and turns it into things a body can own.
 * Shipped loads the file through Parse once and keeps the result; MadeTypes makes the item types
 * from it, one for each weapon and one for each gun's ammunition. AddPlayerWeapons and
 * FillWeaponPickup fetch those types by name, so a carried weapon and a pickup of it share one
 * type object. A bad file ends as a logged error and an empty list, with which the rest still
 * runs.
 */
#include "content/TownWeapons.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "characters/CharacterStatus.h"
#include "characters/ItemPickup.h"
#include "characters/MeleeWeapon.h"
#include "characters/ShootableWeapon.h"
#include "content/TownFightKit.h"
#include "core/SaveGameManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Statics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Render.h"
#include "engine/storage/JsonDepth.h"
#include "engine/storage/StrictJson.h"
#include "packages/controller/ConsumableItemType.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/InventoryHandler.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/PrimaryItemType.h"

namespace content {
namespace {

using json = nlohmann::json;
using packages::controller::ConsumableItemType;
using packages::controller::ItemType;
using packages::controller::PrimaryItemType;

constexpr int kIgnoreRaycastLayer = 2;
// An id is the base plus the weapon's place in the list: the third weapon gets 9103 and its
// ammunition 9203. The bases lie 100 apart and a list holds at most six, so the two ranges cannot
// meet. Reordering the file changes the ids.
constexpr int kFirstWeaponID = 9101;
constexpr int kFirstBulletID = 9201;
// Where a blade's swing reaches, in front of the chest.
const engine::Vector3 kBladeCentre{0, 1.1f, 0.8f};

// Carries the file name through the parse, so that each error names the file, the entry and, for a
// field's value, the key.
struct Reader {
  std::string file;
  using Strict = engine::StrictJson<TownWeaponError>;

  [[noreturn]] void Fail(const std::string& entry, const std::string& why) const {
    throw TownWeaponError(file + ": " + entry + ": " + why);
  }
  float Value(const json& v, const std::string& where, float lo, float hi) const {
    if (!v.is_number()) Fail(where, "not a number");
    const double d = v.get<double>();
    // NaN compares false with both bounds and would slip through the range check, so it is refused
    // first.
    if (!std::isfinite(d)) Fail(where, "a number that is not finite");
    if (d < lo || d > hi)
      Fail(where, std::to_string(d) + " lies outside [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    return static_cast<float>(d);
  }
  float Num(const json& obj, const char* key, const std::string& entry, float lo, float hi) const {
    return Value(Strict::Field(obj, key, file + ": " + entry), entry + " \"" + key + "\"", lo, hi);
  }
  engine::Vector3 Triple(const json& obj, const char* key, const std::string& entry, float lo, float hi) const {
    const json& v = Strict::Field(obj, key, file + ": " + entry);
    const std::string where = entry + " \"" + key + "\"";
    if (!v.is_array() || v.size() != 3) Fail(where, "not a list of three numbers");
    return {Value(v[0], where, lo, hi), Value(v[1], where, lo, hi), Value(v[2], where, lo, hi)};
  }
};

TownWeapon ReadWeapon(const Reader& r, const json& w, size_t index) {
  // Errors name the entry by its place, counted from 0, until the name has been read; after that
  // they use the name.
  std::string entry = "weapon " + std::to_string(index);
  const json& name = Reader::Strict::Field(w, "name", r.file + ": " + entry);
  if (!name.is_string() || name.get<std::string>().empty()) r.Fail(entry, "\"name\" is not a text");
  TownWeapon t;
  t.name = name.get<std::string>();
  entry = "weapon \"" + t.name + "\"";
  // Only the weapons the save keeps records of.
  const game::SaveGameManager::WeaponKind* kind = nullptr;
  for (const auto& k : game::SaveGameManager::WeaponKinds())
    if (t.name == k.typeName) kind = &k;
  if (!kind) r.Fail(entry, "no weapon the save records (Pistol, AssaultRifle, Shotgun, SniperRifle, RocketLauncher, Katana)");
  const json& type = Reader::Strict::Field(w, "kind", r.file + ": " + entry);
  if (type != "blade" && type != "gun") r.Fail(entry, "\"kind\" is neither \"blade\" nor \"gun\"");
  t.melee = type == "blade";
  // In the save's table a kind without a bullet name is a blade. The file must agree with it, or
  // the weapon would be built as one sort and recorded as the other.
  if (t.melee != (kind->bulletName == nullptr)) r.Fail(entry, t.melee ? "a blade of a gun's name" : "a gun of a blade's name");
  if (t.melee) {
    Reader::Strict::CheckFields(w, {"name", "kind", "damage", "force", "rate", "reach", "size", "color"},
                                r.file + ": " + entry);
    t.reach = r.Num(w, "reach", entry, 0.2f, 3);
  } else {
    Reader::Strict::CheckFields(w, {"name", "kind", "damage", "force", "rate", "range", "rounds", "size", "color"},
                                r.file + ": " + entry);
    // The ammunition's name comes from the save's table, not from the file, so the two cannot
    // drift apart.
    t.bullet = kind->bulletName;
    t.range = r.Num(w, "range", entry, 1, 500);
    // The cast drops a fraction: 12.7 rounds become 12.
    t.rounds = static_cast<int>(r.Num(w, "rounds", entry, 0, 999));
  }
  t.damage = r.Num(w, "damage", entry, 0, 1000);
  t.force = r.Num(w, "force", entry, 0, 100);
  t.rate = r.Num(w, "rate", entry, 0.05f, 30);
  t.size = r.Triple(w, "size", entry, 0.01f, 3);
  const engine::Vector3 c = r.Triple(w, "color", entry, 0, 255);
  // The file writes colours from 0 to 255 and the engine takes 0 to 1, so 51 becomes 0.2. Opacity
  // is fixed at 1.
  t.color = engine::Color{c.x / 255, c.y / 255, c.z / 255, 1};
  return t;
}

// The item types of the shipped weapons, made on first use and kept until the
// engine resets (its objects, the only holders of these types, go first), so a
// later scene or test does not find them in the item registry.
struct Types {
  // Each type is held by pointer, so its address stays the same while the vectors grow; weapons,
  // pickups and a gun type's ammunition link keep raw pointers to it.
  std::vector<std::unique_ptr<PrimaryItemType>> weapons;
  std::vector<std::unique_ptr<ConsumableItemType>> bullets;
  bool made = false;
};

Types& MadeTypes() {
  static Types types;
  // A static initialiser runs once, so the reset is registered a single time however often types
  // are asked for. Clearing `made` lets the next call build them afresh; the parsed list itself is
  // kept.
  [[maybe_unused]] static const bool kReset = engine::RegisterStaticReset([] {
    types.weapons.clear();
    types.bullets.clear();
    types.made = false;
  });
  if (types.made) return types;
  // Set before the loop, so an empty list also counts as done and is not gone through again until
  // a reset.
  types.made = true;
  const auto& list = TownWeaponList::Shipped().weapons;
  for (size_t i = 0; i < list.size(); ++i) {
    auto weapon = std::make_unique<PrimaryItemType>(kFirstWeaponID + static_cast<int>(i), list[i].name);
    if (!list[i].bullet.empty()) {
      // The id uses the weapon's index, not the count of bullets, so a gun and its ammunition
      // share their last digits and a blade leaves a gap.
      types.bullets.push_back(std::make_unique<ConsumableItemType>(kFirstBulletID + static_cast<int>(i), list[i].bullet));
      weapon->m_ConsumableItem = types.bullets.back().get();
    }
    types.weapons.push_back(std::move(weapon));
  }
  return types;
}

engine::GameObject* WeaponObject(const TownWeapon& w, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(w.name);
  go->transform()->SetParent(parent, false);
  auto* mesh = go->AddComponent<engine::MeshRenderer>();
  mesh->SetPrimitive(engine::PrimitiveType::Box, w.size);
  mesh->material()->SetColor(w.color);
  return go;
}

}  // namespace

TownWeaponList TownWeaponList::Parse(const std::string& text, const std::string& file) {
  Reader r{file};
  json j;
  std::string why;
  const engine::JsonParse parsed = engine::ParseJsonLimited(text, 6, j, why);
  if (parsed == engine::JsonParse::NotJson) r.Fail("file", "not JSON: " + why);
  if (parsed == engine::JsonParse::TooDeep) r.Fail("file", "nested deeper than 6 levels");
  Reader::Strict::CheckFields(j, {"weapons"}, file + ": file");
  const json& list = Reader::Strict::Field(j, "weapons", file + ": file");
  if (!list.is_array() || list.size() > 6) r.Fail("weapons", "not a list of at most six weapons");
  TownWeaponList out;
  for (size_t i = 0; i < list.size(); ++i) {
    TownWeapon w = ReadWeapon(r, list[i], i);
    // Lookups by name return the first match, so a second entry of the same name could not be
    // reached.
    if (out.Find(w.name)) r.Fail("weapon \"" + w.name + "\"", "listed twice");
    out.weapons.push_back(std::move(w));
  }
  return out;
}

const TownWeaponList& TownWeaponList::Shipped() {
  static std::unique_ptr<TownWeaponList> list;
  if (list) return *list;
  // The empty list is stored before the file is read. After a failure later calls return it at
  // once, without reading or logging again.
  list = std::make_unique<TownWeaponList>();
  const std::string file = "items/weapons.json";
  const auto text = engine::Resources::LoadText("items/weapons");
  if (!text) {
    engine::Debug::LogError("TownWeapons: cannot read " + file + ": no weapons");
    return *list;
  }
  // The assignment happens after Parse has returned, so one bad weapon leaves the whole list
  // empty, not half filled.
  try {
    *list = Parse(*text, file);
  } catch (const TownWeaponError& e) {
    engine::Debug::LogError(std::string("TownWeapons: ") + e.what() + ": no weapons");
  }
  return *list;
}

// The result points into the vector, so it holds as long as the list is not changed.
const TownWeapon* TownWeaponList::Find(const std::string& name) const {
  for (const TownWeapon& w : weapons)
    if (w.name == name) return &w;
  return nullptr;
}

// Weapons are searched before ammunition. The first call makes the types, and the pointer holds
// until the engine resets.
ItemType* TownWeaponType(const std::string& name) {
  Types& t = MadeTypes();
  for (auto& w : t.weapons)
    if (w->name == name) return w.get();
  for (auto& b : t.bullets)
    if (b->name == name) return b.get();
  return nullptr;
}

void AddPlayerWeapons(engine::GameObject* body) {
  // The inventory handler is added last of all, so finding one means the body is already equipped
  // and a second call adds nothing.
  if (!body || body->GetComponent<packages::controller::InventoryHandler>()) return;
  AddTownFightKit(body);
  auto* status = body->GetComponent<game::CharacterStatus>();
  engine::Transform* hand = nullptr;
  if (auto* anim = body->GetComponent<engine::Animator>()) hand = anim->GetBoneTransform(engine::HumanBodyBones::RightHand);
  // A body without an animator or a right-hand bone carries its guns at its own origin.
  if (!hand) hand = body->transform();
  for (const TownWeapon& w : TownWeaponList::Shipped().weapons) {
    ItemType* type = TownWeaponType(w.name);
    if (w.melee) {
      // A blade swings where the fist does, farther.
      engine::GameObject* blade = WeaponObject(w, body->transform());
      blade->transform()->SetLocalPosition(kBladeCentre);
      blade->SetLayer(kIgnoreRaycastLayer);
      auto* sphere = blade->AddComponent<engine::SphereCollider>();
      sphere->SetIsTrigger(true);
      sphere->SetRadius(w.reach);
      auto* weapon = blade->AddComponent<game::MeleeWeapon>();
      weapon->m_ItemType = type;
      weapon->m_DamageAmount = w.damage;
      weapon->m_ImpactForce = w.force;
      // The file gives uses a second and the blade wants the wait between them: a rate of 2 gives
      // 0.5 seconds. The reader's lower bound on the rate keeps this from dividing by zero. A gun
      // takes the rate as it is.
      weapon->m_AttackDelay = 1.0f / w.rate;
      // Every layer except the one the blade itself was put on above.
      weapon->m_AttackLayers = ~(1 << kIgnoreRaycastLayer);
      weapon->m_CharacterStatus = status;
      blade->SetActive(false);
    } else {
      engine::GameObject* gun = WeaponObject(w, hand);
      // The box is centred on its own origin, so it moves forward by half its length: a gun 0.6
      // long shifts 0.3, and its rear end rests at the hand.
      gun->transform()->SetLocalPosition({0, 0, w.size.z / 2});
      auto* weapon = gun->AddComponent<game::ShootableWeapon>();
      weapon->m_ItemType = type;
      weapon->m_DamageAmount = w.damage;
      weapon->m_ImpactForce = w.force;
      weapon->m_FireRate = w.rate;
      weapon->m_HitscanFireRange = w.range;
      weapon->m_AttackLayers = ~(1 << kIgnoreRaycastLayer);
      gun->SetActive(false);
    }
  }
  auto* buttons = body->AddComponent<packages::controller::InventoryHandler>();
  buttons->m_UseInputName = "Fire";
  buttons->m_NextItemInputName = "WeaponR";
  // Fire with empty hands punches.
  buttons->m_EmptyHandsItem = TownFistType();
  // On for the body played now; a switch turns them on and off after.
  auto* input = body->GetComponent<packages::controller::PlayerInput>();
  // Without a player input the buttons stay off.
  buttons->SetEnabled(input && input->enabled());
}

bool FillWeaponPickup(engine::GameObject* pickup, const std::string& word) {
  if (!pickup) return false;
  for (const TownWeapon& w : TownWeaponList::Shipped().weapons) {
    // The first weapon in file order whose name contains the word wins, and case counts: "Rifle"
    // gives AssaultRifle or SniperRifle, whichever is listed earlier.
    if (w.name.find(word) == std::string::npos) continue;
    auto* p = pickup->GetComponent<game::ItemPickup>();
    if (!p) p = pickup->AddComponent<game::ItemPickup>();
    // Replaces what the pickup held before, so filling it again does not add up. A blade, or a gun
    // with 0 rounds, gets no ammunition entry.
    p->m_ItemList = {{TownWeaponType(w.name), 1, true}};
    if (!w.bullet.empty() && w.rounds > 0) p->m_ItemList.push_back({TownWeaponType(w.bullet), w.rounds, false});
    return true;
  }
  engine::Debug::LogError("TownWeapons: no weapon named like \"" + word + "\" for the pickup " + pickup->name);
  return false;
}

}  // namespace content
