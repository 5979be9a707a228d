// The town's playthings: the café's dishes made edible on their seats, the
// park's slide and loose cans, the pool's lift and swim stop, and the parade
// float that carries whoever stands on it.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "characters/GenericAction.h"
#include "content/TownScene.h"
#include "content/TownScenePlaces.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "places/ColliderSound.h"
#include "places/EatTrigger.h"
#include "places/ItemCatalogue.h"
#include "places/ItemSub.h"
#include "places/OnCollisionParent.h"
#include "places/PoolTriggers.h"
#include "places/SuberidaiTrigger.h"
#include "visibility/DeskObjManager.h"

namespace content {

using engine::GameObject;
using engine::Vector3;
using game::GenericAction;

namespace {

constexpr const char* kDishesFile = "shops/dishes";

// Limits which actions the dish table may name: a valid action that is not listed here is refused
// by the parser. A new way of eating has to be added here too.
bool IsEatingKind(GenericAction::Type t) {
  using T = GenericAction::Type;
  return t == T::Eat || t == T::Drink || t == T::EatHand || t == T::EatKnifeFork || t == T::EatFork ||
         t == T::EatSpoon || t == T::DrinkCup;
}

// The action kind named as the `act` command names it ("drinkcup").
bool ActionKind(const std::string& name, GenericAction::Type& out) {
  // Counting starts at 1, so the type numbered 0 cannot be chosen by name. The match is exact, and
  // `out` is untouched when nothing fits.
  for (int i = 1; i < GenericAction::kTypeCount; ++i) {
    const auto t = static_cast<GenericAction::Type>(i);
    if (GenericAction::TypeName(t) == name) {
      out = t;
      return true;
    }
  }
  return false;
}

GameObject* Child(GameObject* parent, const std::string& name, const Vector3& local) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition(local);
  return go;
}

// Besides adding the box, this moves the whole object to the AICollisionIgnored layer, so it suits
// objects made only as triggers.
engine::BoxCollider* TriggerBox(GameObject* go, const Vector3& size) {
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  go->SetLayer(TownLayers::AICollisionIgnored);
  return box;
}

void BuildCafeDishes() {
  // Found by type: while the scene is built it has not woken yet.
  auto* desk = engine::FindObjectOfType<game::DeskObjManager>(true);
  if (!desk) {
    engine::Debug::LogError("No DeskObjManager in the town: café dishes cannot be eaten");
    return;
  }
  const auto text = engine::Resources::LoadText(kDishesFile);
  if (!text) {
    engine::Debug::LogError("No dish table (data/" + std::string(kDishesFile) + ".tsv): café dishes cannot be eaten");
    return;
  }
  // No error list is passed, as the parser logs each problem itself. Good rows still come back, so
  // one bad row costs only its own dish.
  std::vector<CafeDishRow> rows = ParseCafeDishes(*text, engine::Resources::ResolveDataFile(kDishesFile), nullptr);
  const game::ItemCatalogue& catalogue = game::ItemCatalogue::Shipped();
  for (const CafeDishRow& r : rows) {
    GameObject* tpl = desk->Template(r.prop);
    const game::ItemRecord* item = catalogue.Find(r.item);
    if (!tpl || !item) continue;  // reported by the parser
    // The parts go on the shared template and existing ones are reused, so a second run overwrites
    // the values instead of stacking components.
    auto* sub = tpl->GetComponent<game::ItemSub>();
    if (!sub) sub = tpl->AddComponent<game::ItemSub>();
    sub->Name = item->name;
    sub->type = item->type;
    sub->Recovery = item->recovery;
    sub->value = item->value;
    auto* spot = tpl->GetComponent<game::EatTrigger>();
    if (!spot) spot = tpl->AddComponent<game::EatTrigger>();
    spot->type = static_cast<int>(r.action);
    spot->OnSit = true;
    // The dish's box reaches the one seated before it: the spot's volume.
    if (auto* box = tpl->GetComponent<engine::BoxCollider>()) {
      // As a trigger the dish no longer blocks bodies. The 1.6 size reaches 0.8 to each side of
      // the box's centre.
      box->SetIsTrigger(true);
      box->SetSize({1.6f, 1.6f, 1.6f});
    }
  }
}

// Returns the first ramp of that name as a pointer into the layout, valid only while its ramp list
// is unchanged.
const TownLayout::Ramp* FindRamp(const TownLayout& layout, const std::string& name) {
  for (const TownLayout::Ramp& r : layout.ramps)
    if (r.name == name) return &r;
  return nullptr;
}

void BuildSlide(const TownLayout& layout) {
  const TownLayout::Ramp* slide = FindRamp(layout, "ParkSlide");
  if (!slide) return;
  // The layout may give the ramp in either direction, so the higher end is taken as the top. On
  // equal heights `from` counts as the top.
  const bool fromTop = slide->from.y >= slide->to.y;
  const Vector3 top = fromTop ? slide->from : slide->to, bottom = fromTop ? slide->to : slide->from;
  // A body is set at the top facing the world's forward: the slide must run that way.
  if (bottom.z <= top.z)
    engine::Debug::LogError(slide->origin.file + ":" + std::to_string(slide->origin.line) +
                            ": ParkSlide must run down towards +z");
  GameObject* go = GameObject::Create("ParkSlideTop");
  // Raised by half the box's 1.8 height, so the trigger's underside lies level with the slide's
  // top.
  go->transform()->SetPosition(top + Vector3{0, 0.9f, 0});
  TriggerBox(go, {slide->width, 1.8f, 1.2f});
  auto* trigger = go->AddComponent<game::SuberidaiTrigger>();
  trigger->StartTrm = Child(go, "ParkSlideStart", {0, -0.8f, 0.3f})->transform();
  // The -0.9 cancels the trigger's own lift, so the end lands exactly on the ramp's bottom. With
  // the top at y = 3 and the bottom at 0.5, the trigger is at 3.9, the local y is -3.4, and the
  // end is back at 0.5.
  trigger->EndTrm = Child(go, "ParkSlideEnd", bottom - top + Vector3{0, -0.9f, 0})->transform();
}

void BuildPoolHelpers(const TownLayout& layout) {
  for (const TownLayout::Box& pool : layout.blocks) {
    if (pool.name != "PoolWater") continue;
    const float floor = pool.center.y - pool.size.y / 2;
    GameObject* lift = GameObject::Create("PoolLiftVolume");
    // Added before the volume is shaped, because its py sets how high the volume reaches.
    auto* up = lift->AddComponent<game::PoolTransformUp>();
    // From under the basin's floor to just below the lift height.
    const float low = floor - 0.5f, high = up->py - 0.05f;
    // The box is centred between the two heights. For a floor at -1 and a py of 0.25, it would run
    // from -1.5 to 0.2, so its centre is -0.65 and its height 1.7.
    lift->transform()->SetPosition({pool.center.x, (low + high) / 2, pool.center.z});
    TriggerBox(lift, {pool.size.x, high - low, pool.size.z});
  }
  // Swimmers reaching the steps stop swimming and walk out.
  if (const TownLayout::Ramp* steps = FindRamp(layout, "PoolStepsDown")) {
    const Vector3 top = steps->from.y >= steps->to.y ? steps->from : steps->to;
    const Vector3 bottom = steps->from.y >= steps->to.y ? steps->to : steps->from;
    GameObject* go = GameObject::Create("PoolSwimStop");
    // About a third of the way down the steps: from a top at 0 to a bottom at -2 this gives y =
    // -0.7.
    go->transform()->SetPosition(Vector3::Lerp(top, bottom, 0.35f));
    TriggerBox(go, {steps->width + 0.5f, 2.0f, 2.0f});
    go->AddComponent<game::SwimUnActive>();
  }
}

void BuildParadeRide(const TownLayout& layout) {
  for (const TownLayout::Mover& m : layout.movers) {
    GameObject* go = GameObject::Find(m.name);
    // An object that already carries riders is skipped, so it never gets a second collider and
    // body.
    if (!go || go->GetComponent<game::OnCollisionParent>()) continue;
    go->AddComponent<engine::BoxCollider>()->SetSize(m.size);
    // Kinematic, so the weight of its riders does not push the float off its course.
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    go->AddComponent<game::OnCollisionParent>();
  }
}

void BuildParkCans(const TownLayout& layout) {
  for (const TownLayout::Point& p : layout.points) {
    if (p.array != "ParkCan") continue;
    GameObject* can = GameObject::Create(p.name + "_Can");
    can->transform()->SetPosition(p.position);
    const Vector3 size{0.07f, 0.12f, 0.07f};
    auto* r = can->AddComponent<engine::MeshRenderer>();
    r->SetPrimitive(engine::PrimitiveType::Cylinder, size);
    r->material()->SetColor(engine::Color::FromRGB255(200, 40, 40));
    // The collider is a box of the drawn cylinder's size, so the can rests on its flat end.
    can->AddComponent<engine::BoxCollider>()->SetSize(size);
    can->AddComponent<engine::Rigidbody>()->SetMass(0.2f);
    can->AddComponent<game::ColliderSound>();
    can->SetLayer(TownLayers::TinyProps);
  }
}

}  // namespace

// Reads tab-separated rows under a header and returns those that pass every check, in file order.
// Each refused row is logged with its line and, if `errors` is given, added there as well.
std::vector<CafeDishRow> ParseCafeDishes(const std::string& text, const std::string& file,
                                         std::vector<std::string>* errors) {
  std::vector<CafeDishRow> rows;
  auto fail = [&](int at, const std::string& what) {
    const std::string msg = file + ":" + std::to_string(at) + ": " + what;
    engine::Debug::LogError(msg);
    if (errors) errors->push_back(msg);
  };
  const auto& templates = game::DeskObjManager::TemplateNames();
  const std::set<std::string> known(templates.begin(), templates.end());
  const game::ItemCatalogue& catalogue = game::ItemCatalogue::Shipped();
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  bool header = false;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the reported number matches the line in the file.
    ++n;
    // Files with Windows line ends would otherwise carry a '\r' in the last cell, and no header or
    // action would match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> c;
    std::string cell;
    // An empty cell in the middle is kept, but one after a final tab is not: "a\tb\t" gives 2
    // cells and fails the column check.
    std::istringstream cells(line);
    while (std::getline(cells, cell, '\t')) c.push_back(cell);
    // The first line that is neither blank nor a comment must be the header. If it differs,
    // reading stops, since the meaning of the columns is then unknown.
    if (!header) {
      header = true;
      if (c == std::vector<std::string>{"template", "item", "action"}) continue;
      fail(n, "the header must be template, item, action");
      return rows;
    }
    if (c.size() != 3) {
      fail(n, "needs 3 columns, has " + std::to_string(c.size()));
      continue;
    }
    CafeDishRow r{c[0], c[1], GenericAction::Type::None, n};
    if (!known.count(r.prop)) {
      fail(n, "no prop \"" + r.prop + "\"");
      continue;
    }
    // The prop is noted before its item and action are checked. A row refused for its item still
    // claims the prop, and a later row for the same prop is reported as listed twice.
    if (!seen.insert(r.prop).second) {
      fail(n, r.prop + ": listed twice");
      continue;
    }
    if (!catalogue.Find(r.item)) {
      fail(n, r.prop + ": no item \"" + r.item + "\" in the catalogue");
      continue;
    }
    // The order matters: ActionKind fills r.action, which IsEatingKind then reads, and a failed
    // lookup skips the second test.
    if (!ActionKind(c[2], r.action) || !IsEatingKind(r.action)) {
      fail(n, r.prop + ": \"" + c[2] + "\" is no way of eating or drinking");
      continue;
    }
    rows.push_back(r);
  }
  // Reached when the text holds nothing but blanks and comments; for empty text the reported line
  // is 0.
  if (!header) fail(n, "no header row");
  return rows;
}

// The steps do not depend on one another. A missing dish table, slide or pool leaves out that part
// alone.
void WireTownPlayThings(const TownLayout& layout) {
  BuildCafeDishes();
  BuildSlide(layout);
  BuildPoolHelpers(layout);
  BuildParadeRide(layout);
  BuildParkCans(layout);
}

}  // namespace content
