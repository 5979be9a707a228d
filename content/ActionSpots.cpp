/*
 * Turns the town's layout and a tab-separated spot table into things a character can use.
 * WireTownActions loads the table, ParseActionSpots checks it row by row, and the seats, beds,
 * pool water and food or action spots then get their components and trigger volumes.
 * BuildDeskProps must run before the food spots, because they take their visible item from its
 * DeskObjManager. The town's objects must already exist, since seats and beds are looked up by
 * name. AddActionAbilities equips the bodies with the matching abilities.
 */
#include "content/ActionSpots.h"
#include "packages/controller/Interact.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "characters/Carry.h"
#include "characters/DiveAbility.h"
#include "characters/GenericAction.h"
#include "characters/GenericAnime.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "characters/Sleep.h"
#include "characters/SleepObject.h"
#include "characters/SwimAbility.h"
#include "characters/WaterVolume.h"
#include "content/TownScene.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/physics/SphereCollider.h"
#include "places/ActionTrigger.h"
#include "places/EatTrigger.h"
#include "places/ItemSub.h"
#include "places/Seesaw.h"
#include "places/SitTrigger.h"
#include "places/SleepTrigger.h"
#include "visibility/DeskObjManager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using game::GenericAction;

namespace {

constexpr const char* kSpotsFile = "actions/spots";

// ApplySeatRow compares against these same words: a pose added here alone would parse but set
// nothing. The plain "sit" does just that, leaving every special pose off.
const std::set<std::string> kPoses = {"sit", "seiza", "freefall", "passenger", "siso",
                                      "sankaku", "denki", "harituke", "kousoku"};
// Two of these, nocollider and nofall, switch a seat option off; the others switch one on.
const std::set<std::string> kFlags = {"instant", "parent", "kinematic", "freeze", "behind", "nocollider",
                                      "nofall", "hairoff", "scale", "trophy", "event", "neardefender"};
const std::map<std::string, GenericAction::Type> kActions = {
    {"PC", GenericAction::Type::PC},           {"Eat", GenericAction::Type::Eat},
    {"Drink", GenericAction::Type::Drink},     {"Write", GenericAction::Type::Write},
    {"EatSushi", GenericAction::Type::EatSushi}, {"Piano02", GenericAction::Type::Piano02},
    {"Sleep", GenericAction::Type::Sleep},     {"Danberu", GenericAction::Type::Danberu},
    {"ReadBook", GenericAction::Type::ReadBook}, {"EatHand", GenericAction::Type::EatHand},
    {"EatKnifeFork", GenericAction::Type::EatKnifeFork}, {"EatFork", GenericAction::Type::EatFork},
    {"EatSpoon", GenericAction::Type::EatSpoon}, {"EatHasi", GenericAction::Type::EatHasi},
    {"DrinkCup", GenericAction::Type::DrinkCup}, {"Squat", GenericAction::Type::Squat}};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t')) out.push_back(cell);
  // getline gives no cell after a final tab, so the text a, tab, b, tab would yield two cells; the
  // added empty third keeps the column count true.
  if (!line.empty() && line.back() == '\t') out.emplace_back();
  return out;
}

bool SeatKnown(const TownLayout& layout, const std::string& name) {
  // A row can name one seat or a whole array, which then covers each seat in it.
  for (const TownLayout::Seat& s : layout.seats)
    if (s.name == name || s.array == name) return true;
  return false;
}

// Seat top above the seat's origin by height class.
float SeatTop(const std::string& height) {
  if (height == "floor" || height == "kneel") return 0.1f;
  if (height == "low") return 0.35f;
  if (height == "high") return 0.75f;
  // Any other height text, an empty one included, ends here.
  return 0.45f;
}

GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  // false keeps the local transform, so the new object lands on the parent's origin and turns with
  // it.
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

engine::BoxCollider* Volume(GameObject* go, const Vector3& size, const Vector3& center) {
  auto* box = go->AddComponent<engine::BoxCollider>();
  // As a trigger it reports bodies without blocking them.
  box->SetIsTrigger(true);
  box->SetSize(size);
  box->SetCenter(center);
  go->SetLayer(TownLayers::AICollisionIgnored);
  return box;
}

// A small volume on the seat's or bed's own layer, so searches for a free one
// near a character find it.
void SearchMark(GameObject* place, int layer, float height) {
  GameObject* mark = Child(place, "SearchMark");
  mark->transform()->SetLocalPosition({0, height, 0});
  auto* sphere = mark->AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(0.3f);
  mark->SetLayer(layer);
}

bool Has(const ActionSpotRow& r, const char* flag) {
  for (const std::string& f : r.flags)
    if (f == flag) return true;
  return false;
}

// Several rows can hit one seat, an array row and its own, and they apply in file order. Each sets
// the pose anew, while flags only add up and an action of 0 leaves the earlier one. A seat made
// seiza by its layout height keeps that under a row without a pose, but a row saying "sit" clears
// it.
void ApplySeatRow(game::SitObject* seat, const ActionSpotRow& r) {
  const std::string& p = r.pose;
  seat->FreeFallPose = p == "freefall";
  seat->SeizaPose = p == "seiza" || (p.empty() && seat->SeizaPose);
  seat->DrivePassengerSeatPose = p == "passenger";
  seat->SisoPose = p == "siso";
  seat->SankakuMokubaPose = p == "sankaku";
  seat->DenkiIsuPose = p == "denki";
  seat->HaritukePose = p == "harituke";
  seat->KousokuPose = p == "kousoku";
  if (r.action) seat->ActionType = r.action;
  seat->MoveInstant = seat->MoveInstant || Has(r, "instant");
  seat->ParentSet = seat->ParentSet || Has(r, "parent");
  seat->IsKinematicON = seat->IsKinematicON || Has(r, "kinematic");
  seat->Freeze = seat->Freeze || Has(r, "freeze");
  seat->CameraBehind = seat->CameraBehind || Has(r, "behind");
  if (Has(r, "nocollider")) seat->ColliderON = false;
  if (Has(r, "nofall")) seat->FallON = false;
  seat->HairPhysicsOFF = seat->HairPhysicsOFF || Has(r, "hairoff");
  seat->ScaleReset = seat->ScaleReset || Has(r, "scale");
  seat->TrophySitCheck = seat->TrophySitCheck || Has(r, "trophy");
  seat->SitEventON = seat->SitEventON || Has(r, "event");
  seat->SitNearDefender = seat->SitNearDefender || Has(r, "neardefender");
}

}  // namespace

game::DeskObjManager* BuildDeskProps(const std::function<GameObject*(const std::string&)>& find) {
  GameObject* root = GameObject::Create("DeskObjManager");
  auto* desk = root->AddComponent<game::DeskObjManager>();
  // An inactive parent hides the templates without switching off each one.
  GameObject* templates = Child(root, "Templates");
  templates->SetActive(false);
  struct Look {
    engine::PrimitiveType shape;
    Vector3 size;
    Color color;
  };
  auto look = [](const std::string& n) -> Look {
    using P = engine::PrimitiveType;
    if (n == "Enpitu" || n == "Hasi" || n == "Knife" || n == "Fork" || n == "Spoon")
      return {P::Box, {0.01f, 0.01f, 0.16f}, Color::FromRGB255(200, 200, 200)};
    if (n == "Book" || n == "Note") return {P::Box, {0.15f, 0.03f, 0.21f}, Color::FromRGB255(60, 90, 160)};
    if (n == "SmartPhone") return {P::Box, {0.07f, 0.01f, 0.14f}, Color::FromRGB255(20, 20, 20)};
    if (n == "Bentou" || n == "HamburgSet" || n == "Neapolitan" || n == "CurryAndRice" || n == "Pizza")
      return {P::Cylinder, {0.24f, 0.03f, 0.24f}, Color::FromRGB255(240, 240, 235)};
    if (n == "Onigiri" || n == "Sandwich" || n == "YakisobaPan" || n == "ShortCake" || n == "CheeseCake" ||
        n == "Macaron")
      return {P::Box, {0.08f, 0.06f, 0.08f}, Color::FromRGB255(240, 220, 170)};
    if (n == "Danberu") return {P::Cylinder, {0.08f, 0.3f, 0.08f}, Color::FromRGB255(50, 50, 50)};
    if (n == "KabanBoy" || n == "KabanGirl") return {P::Box, {0.38f, 0.28f, 0.1f}, Color::FromRGB255(40, 30, 30)};
    // Cups, glasses and cans.
    return {P::Cylinder, {0.07f, 0.12f, 0.07f}, Color::FromRGB255(230, 230, 255)};
  };
  const auto& names = game::DeskObjManager::TemplateNames();
  for (size_t i = 0; i < names.size(); ++i) {
    GameObject* t = Child(templates, names[i]);
    const Look l = look(names[i]);
    auto* r = t->AddComponent<engine::MeshRenderer>();
    r->SetPrimitive(l.shape, l.size);
    r->material()->SetColor(l.color);
    t->AddComponent<engine::BoxCollider>()->SetSize(l.size);
    t->SetLayer(TownLayers::TinyProps);
    // Templates shares its indices with TemplateNames, so reordering that list moves the props
    // with it, but not fixed indices such as the 28 below.
    desk->Templates[i] = t;
  }
  // The gym's spare dumbbell and the two places it is put.
  auto point = [&](const char* name) -> engine::Transform* {
    GameObject* go = find(name);
    // A place absent from the town gives null, and the prop manager is still built.
    return go ? go->transform() : nullptr;
  };
  desk->DanberuPosBoku = point("DanberuPosBoku");
  desk->DanberuPosKickBoxing = point("DanberuPosKickBoxing");
  // The copy hangs under the root, outside the inactive Templates object, so SetActive can show
  // it.
  GameObject* spare = engine::Instantiate(desk->Templates[28].get(), root->transform());
  spare->name = "HideDanberu";
  spare->SetActive(true);
  desk->HideDanberu = spare;
  desk->WarpDanbelBoku();
  return desk;
}

// Bad rows are reported and skipped, so one mistake does not lose the table; just a wrong header
// ends the parse with no rows. Pass a null layout to skip the check that names exist in the town,
// and a null errors list if the log is enough.
std::vector<ActionSpotRow> ParseActionSpots(const std::string& text, const std::string& file,
                                            const TownLayout* layout, std::vector<std::string>* errors) {
  std::vector<ActionSpotRow> rows;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  bool header = false;
  auto fail = [&](int at, const std::string& what) {
    const std::string msg = file + ":" + std::to_string(at) + ": " + what;
    engine::Debug::LogError(msg);
    if (errors) errors->push_back(msg);
  };
  while (std::getline(in, line)) {
    // Counted before anything is skipped, so reported line numbers match the file.
    ++n;
    // getline leaves the carriage return of Windows line ends, which would spoil the last column:
    // "flags" would not match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> c = SplitTabs(line);
    if (!header) {
      header = true;
      if (c.size() == 6 && c[0] == "kind" && c[5] == "flags") continue;
      fail(n, "the header must be kind, name, pose, action, recovery, flags");
      return rows;
    }
    if (c.size() != 6) {
      fail(n, "needs 6 columns, has " + std::to_string(c.size()));
      continue;
    }
    ActionSpotRow r;
    r.line = n;
    r.kind = c[0];
    r.name = c[1];
    if (r.kind != "seat" && r.kind != "food" && r.kind != "action") {
      fail(n, "unknown kind \"" + r.kind + "\"");
      continue;
    }
    if (r.name.empty()) {
      fail(n, "no name");
      continue;
    }
    // A dash means no pose; an empty cell is not the same and fails as an unknown pose.
    if (c[2] != "-") {
      if (!kPoses.count(c[2])) {
        fail(n, r.name + ": unknown pose \"" + c[2] + "\"");
        continue;
      }
      if (r.kind != "seat") {
        fail(n, r.name + ": only seats take a pose");
        continue;
      }
      r.pose = c[2];
    }
    if (c[3] != "-") {
      auto it = kActions.find(c[3]);
      if (it == kActions.end()) {
        fail(n, r.name + ": unknown action \"" + c[3] + "\"");
        continue;
      }
      r.action = static_cast<int>(it->second);
    } else if (r.kind != "seat") {
      fail(n, r.name + ": a spot needs an action");
      continue;
    }
    try {
      size_t used = 0;
      // stol stops at the first non-digit, so "12a" reads 12 with used at 2 of 3 characters and is
      // refused. Empty text and numbers too large for a long throw on their own and meet the same
      // catch.
      const long v = std::stol(c[4], &used);
      if (used != c[4].size() || v < 0 || v > 1000) throw std::invalid_argument("range");
      r.recovery = static_cast<int>(v);
    } catch (const std::exception&) {
      fail(n, r.name + ": recovery must be a whole number 0..1000, not \"" + c[4] + "\"");
      continue;
    }
    // The flag loop's break leaves only the inner loop, so this carries the failure out and the
    // row is dropped.
    bool flagsOk = true;
    if (c[5] != "-") {
      std::istringstream fs(c[5]);
      std::string f;
      // An empty flag between two commas is unknown and fails the row.
      while (std::getline(fs, f, ',')) {
        if (!kFlags.count(f)) {
          fail(n, r.name + ": unknown flag \"" + f + "\"");
          flagsOk = false;
          break;
        }
        r.flags.push_back(f);
      }
    }
    if (!flagsOk) continue;
    if (layout) {
      // Seats are checked by seat or array name, food and actions by point name.
      const bool known = r.kind == "seat" ? SeatKnown(*layout, r.name) : layout->FindPoint(r.name) != nullptr;
      if (!known) {
        fail(n, r.name + ": no such " + std::string(r.kind == "seat" ? "seat" : "point") + " in the town");
        continue;
      }
    }
    rows.push_back(std::move(r));
  }
  // Reached by an empty file or one with just comments.
  if (!header) fail(n, "no header row");
  return rows;
}

void AddActionAbilities(GameObject* body) {
  body->AddComponent<game::Sit>();
  body->AddComponent<game::Sleep>();
  body->AddComponent<game::GenericAnime>();
  body->AddComponent<game::GenericAction>();
  body->AddComponent<game::Carry>();
  // The dive comes before the swim: it takes over from a swimming body.
  body->AddComponent<game::DiveAbility>();
  body->AddComponent<game::SwimAbility>();
}

void AddPlayerActionAbilities(GameObject* body) {
  // Checked first so that a second call does not add a second one.
  if (!body->GetComponent<packages::controller::Interact>()) body->AddComponent<packages::controller::Interact>();
}

void WireTownActions(const TownLayout& layout) {
  std::vector<ActionSpotRow> rows;
  // A missing table stops nothing: seats still get their component, point and volume, only without
  // rows, and no food or action spots are made.
  if (auto text = engine::Resources::LoadText(kSpotsFile))
    rows = ParseActionSpots(*text, engine::Resources::ResolveDataFile(kSpotsFile), &layout);
  else
    engine::Debug::LogError("No action spot table (data/" + std::string(kSpotsFile) + ".tsv): seats offer no actions");

  // Seats and beds by name, inactive rooms included.
  std::map<std::string, GameObject*> byName;
  // emplace keeps the first object of a given name and drops later ones. Without a "Town" object
  // the map stays empty, so seats and beds are passed over, but pool and spots are still built.
  if (GameObject* town = GameObject::Find("Town"))
    for (engine::Transform* t : town->GetComponentsInChildren<engine::Transform>(true))
      byName.emplace(t->gameObject()->name, t->gameObject());
  auto find = [&](const std::string& name) -> GameObject* {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
  };
  BuildDeskProps(find);
  for (const TownLayout::Seat& s : layout.seats) {
    GameObject* go = find(s.name);
    if (!go) continue;
    auto* seat = go->AddComponent<game::SitObject>();
    GameObject* point = Child(go, "SitPosition");
    point->transform()->SetLocalPosition({0, SeatTop(s.height), 0});
    seat->SitPosition = point->transform();
    // Set before the rows are applied, since ApplySeatRow keeps or clears it.
    seat->SeizaPose = s.height == "kneel";
    for (const ActionSpotRow& r : rows)
      if (r.kind == "seat" && (r.name == s.name || r.name == s.array)) ApplySeatRow(seat, r);
    SearchMark(go, TownLayers::Sit, SeatTop(s.height));
    GameObject* vol = Child(go, "SitVolume");
    Volume(vol, {1.2f, 1.6f, 1.2f}, {0, 0.8f, 0});
    vol->AddComponent<game::SitTrigger>();
    // Only after the rows, as SisoPose comes from them.
    if (seat->SisoPose) game::BuildSeesaw(seat);
  }
  for (const TownLayout::Bed& b : layout.beds) {
    GameObject* go = find(b.name);
    if (!go) continue;
    auto* bed = go->AddComponent<game::SleepObject>();
    GameObject* point = Child(go, "SleepPosition");
    point->transform()->SetLocalPosition({0, 0.5f, 0});
    bed->SleepPosition = point->transform();
    SearchMark(go, TownLayers::Sleep, 0.5f);
    GameObject* vol = Child(go, "SleepVolume");
    Volume(vol, {1.8f, 1.6f, 2.8f}, {0, 0.8f, 0});
    vol->AddComponent<game::SleepTrigger>();
  }
  // The pool's water: a swimming volume filling the basin from its surface to a little under its floor.
  for (const TownLayout::Box& pool : layout.blocks) {
    if (pool.name != "PoolWater") continue;
    GameObject* go = GameObject::Create("PoolWaterVolume");
    // A block centred at y -1 with height 2 gives top 0 and depth 2.5, so the volume is centred at
    // -1.25 and reaches -2.5, half a unit below the block's bottom.
    const float top = pool.center.y + pool.size.y / 2, depth = pool.size.y + 0.5f;
    go->transform()->SetPosition({pool.center.x, top - depth / 2, pool.center.z});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({pool.size.x, depth, pool.size.z});
    go->SetLayer(engine::LayerMask::NameToLayer("Water"));
    auto* water = go->AddComponent<game::WaterVolume>();
    // The fog surface sits at the water's top, not at the volume's centre.
    water->FogHeight = top;
  }
  game::DeskObjManager* desk = game::DeskObjManager::Instance.get();
  for (const ActionSpotRow& r : rows) {
    if (r.kind == "seat") continue;
    const TownLayout::Point* p = layout.FindPoint(r.name);
    if (!p) continue;
    GameObject* go = GameObject::Create(r.name + "_Spot");
    go->transform()->SetPositionAndRotation(p->position, engine::Quaternion::Euler(0, p->yaw, 0));
    Volume(go, {1.6f, 2.0f, 1.6f}, {0, 1.0f, 0});
    if (r.kind == "food") {
      auto* spot = go->AddComponent<game::EatTrigger>();
      spot->type = r.action;
      auto* item = go->AddComponent<game::ItemSub>();
      item->Name = r.name;
      // Recovery is used here alone: the parser demands it in each row, but seats and action spots
      // ignore it.
      item->Recovery = r.recovery;
      // The two drinking actions count as drink, the others as eating, and this choice also picks
      // the visible prop below.
      item->type = (r.action == static_cast<int>(GenericAction::Type::Drink) ||
                    r.action == static_cast<int>(GenericAction::Type::DrinkCup))
                       ? game::ItemSub::Type::Drink
                       : game::ItemSub::Type::Eat;
      // The food itself, on the spot.
      using K = game::DeskObjManager::Type;
      // A drink shows Greentea whatever the row's name; of the eating actions just EatSpoon shows
      // Bentou and the rest Onigiri.
      const K kind = item->type == game::ItemSub::Type::Drink ? K::Greentea
                     : r.action == static_cast<int>(GenericAction::Type::EatSpoon) ? K::Bentou
                                                                                   : K::Onigiri;
      // The trigger and item stay even when there is no manager to supply a visible prop.
      if (desk)
        if (GameObject* food = desk->GetObj(go->transform(), kind, false, 0, nullptr)) {
          food->transform()->SetParent(go->transform(), false);
          // Local to the spot, so the offset turns with the point's yaw: 0.8 up and 0.4 forward.
          food->transform()->SetLocalPosition({0, 0.8f, 0.4f});
        }
    } else {
      go->AddComponent<game::ActionTrigger>()->atype = r.action;
    }
  }
}

}  // namespace content
