/*
 * Turns the park's JSON ride table into scene objects, colliders and ride components placed in the
 * town. BuildTownRides loads the text, has RideTable::Parse check it against the layout, and then
 * hands one section at a time to the Build functions. Parsing finishes before the first object is
 * made, so a bad table leaves no half-built park. The builders look up town objects such as seats,
 * boats and show volumes by name, so the town must already stand when they run. Spinners must be
 * built before the tea cups that sit on them.
 */
#include "content/TownRides.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "characters/SitObject.h"
#include "content/TownLayout.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/StrictJson.h"
#include "packages/controller/Health.h"
#include "packages/spline/PathContainer.h"
#include "packages/spline/SplineMove.h"
#include "places/CupDodaiColls.h"
#include "places/Event_TeddyShowBegin.h"
#include "places/Event_TeddyShowExitLightReset.h"
#include "places/RollingEnterTrigger.h"
#include "places/SwanManager.h"
#include "places/YuenchiFreeFallCycle.h"
#include "places/YuenchiFreeFallNoribaMove.h"
#include "places/YuenchiJetCoasterChatTrigger.h"
#include "places/YuenchiKikyuMove.h"
#include "places/YuenchiSwitchSpeedTrigger.h"
#include "places/YuenchiWayPointEvent.h"
#include "vehicles/CarAttack.h"
#include "visibility/AnimeRotate.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using json = nlohmann::json;

namespace {

// Relative to the data folder, as the log message in BuildTownRides spells it.
constexpr const char* kRidesFile = "town/rides.json";
using Strict = engine::StrictJson<RideTableError>;

// The ride names a cheer may use. Parse refuses other names, and BuildCheers looks them up in its
// own kTypes map with at(), which throws on a missing key. A name added here must therefore be
// added there too.
const std::set<std::string> kRides = {"JetCoaster", "CoffeeCup", "Balloon", "FreeFall", "SwanBoat"};

// Reads a number and checks it as a double before narrowing it to float, so an out-of-range or
// non-finite value is refused and not rounded into range. The limits themselves pass: with hi at
// 100, 100 is accepted and 100.5 is not.
float Number(const json& obj, const char* key, const std::string& where, float lo, float hi) {
  const json& v = Strict::Field(obj, key, where);
  if (!v.is_number()) Strict::Fail(where + " \"" + key + "\"", "not a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi)
    Strict::Fail(where + " \"" + key + "\"", "must be " + std::to_string(lo) + ".." + std::to_string(hi));
  return static_cast<float>(d);
}

// Refuses an empty string as well as a wrong type, so later lookups by name have something to
// search for.
std::string Name(const json& obj, const char* key, const std::string& where) {
  const json& v = Strict::Field(obj, key, where);
  if (!v.is_string() || v.get<std::string>().empty()) Strict::Fail(where + " \"" + key + "\"", "not a name");
  return v.get<std::string>();
}

// Takes exactly three numbers, and the one range applies to x, y and z alike. A single bad
// component fails the whole vector.
Vector3 Vec(const json& obj, const char* key, const std::string& where, float lo, float hi) {
  const json& v = Strict::Field(obj, key, where);
  if (!v.is_array() || v.size() != 3) Strict::Fail(where + " \"" + key + "\"", "not three numbers");
  float out[3];
  for (size_t i = 0; i < 3; ++i) {
    if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) || v[i].get<double>() < lo || v[i].get<double>() > hi)
      Strict::Fail(where + " \"" + key + "\"", "numbers must be " + std::to_string(lo) + ".." + std::to_string(hi));
    out[i] = static_cast<float>(v[i].get<double>());
  }
  return {out[0], out[1], out[2]};
}

// True as soon as one seat of the layout belongs to the named array. This checks the layout's
// data, not whether the seat's object exists in the scene; Seats deals with that later.
bool SeatArray(const TownLayout& layout, const std::string& array) {
  for (const TownLayout::Seat& s : layout.seats)
    if (s.array == array) return true;
  return false;
}

bool PointArray(const TownLayout& layout, const std::string& array) {
  for (const TownLayout::Point& p : layout.points)
    if (p.array == array) return true;
  return false;
}

// Returns a reference into root, not a copy, so root must outlive the use of the list. Parse keeps
// its json object alive until it returns.
const json& List(const json& root, const char* key, const std::string& file) {
  const json& v = Strict::Field(root, key, file);
  if (!v.is_array()) Strict::Fail(file + " \"" + key + "\"", "not a list");
  return v;
}

}  // namespace

// Builds the whole table or fails on the first problem, with a message that names the file and
// section. The layout may be null: shapes, ranges and references inside the table are still
// checked, but points, chains and seat arrays are not looked up in the town. The builders rely on
// those lookups having been made.
RideTable RideTable::Parse(const std::string& text, const std::string& file, const TownLayout* layout) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    // Rethrown through Strict so that callers need to catch one error type for both broken JSON
    // and bad values.
    Strict::Fail(file, std::string("not JSON: ") + e.what());
  }
  // The list holds optional sections too: "teacups" is named here, yet its absence is accepted
  // further down.
  Strict::CheckFields(root, {"coaster", "balloon", "rolling", "swans", "freefall", "spinners", "teacups", "switches", "cheers", "show"}, file);
  RideTable t;
  // Shared check for the sections that refer to a single point. With no layout it lets the name
  // through.
  auto point = [&](const std::string& where, const std::string& name) {
    if (layout && !layout->FindPoint(name)) Strict::Fail(where, "no point \"" + name + "\" in the town");
  };
  {
    const std::string where = file + " coaster";
    const json& c = Strict::Field(root, "coaster", file);
    Strict::CheckFields(c, {"route", "seats", "speed", "car", "color"}, where);
    t.coaster.route = Name(c, "route", where);
    t.coaster.seats = Name(c, "seats", where);
    t.coaster.speed = Number(c, "speed", where, 0.1f, 100);
    t.coaster.car = Vec(c, "car", where, 0.1f, 20);
    const Vector3 col = Vec(c, "color", where, 0, 255);
    // The file gives channels as 0..255 and Color gets 0..1, so 51 becomes 0.2. Alpha is not in
    // the file and is fixed at 1.
    t.coaster.color = Color(col.x / 255, col.y / 255, col.z / 255, 1);
    if (layout && !layout->FindChain(t.coaster.route)) Strict::Fail(where, "no chain \"" + t.coaster.route + "\"");
    if (layout && !SeatArray(*layout, t.coaster.seats)) Strict::Fail(where, "no seats \"" + t.coaster.seats + "\"");
  }
  {
    const std::string where = file + " balloon";
    const json& b = Strict::Field(root, "balloon", file);
    Strict::CheckFields(b, {"route", "seats", "at", "burner", "speed"}, where);
    t.balloon.route = Name(b, "route", where);
    t.balloon.seats = Name(b, "seats", where);
    t.balloon.at = Name(b, "at", where);
    t.balloon.burner = Name(b, "burner", where);
    t.balloon.speed = Number(b, "speed", where, 0.1f, 100);
    if (layout && !layout->FindChain(t.balloon.route)) Strict::Fail(where, "no chain \"" + t.balloon.route + "\"");
    if (layout && !SeatArray(*layout, t.balloon.seats)) Strict::Fail(where, "no seats \"" + t.balloon.seats + "\"");
    point(where, t.balloon.at);
    point(where, t.balloon.burner);
  }
  {
    const std::string where = file + " rolling";
    const json& r = Strict::Field(root, "rolling", file);
    Strict::CheckFields(r, {"at", "size", "speed"}, where);
    t.rolling.at = Name(r, "at", where);
    t.rolling.size = Vec(r, "size", where, 0.5f, 100);
    t.rolling.speed = Number(r, "speed", where, 0, 100);
    point(where, t.rolling.at);
  }
  {
    const std::string where = file + " swans";
    const json& w = Strict::Field(root, "swans", file);
    Strict::CheckFields(w, {"boats", "seats"}, where);
    t.swans.boats = Name(w, "boats", where);
    t.swans.seats = Name(w, "seats", where);
    if (layout && !PointArray(*layout, t.swans.boats)) Strict::Fail(where, "no points \"" + t.swans.boats + "\"");
    if (layout && !SeatArray(*layout, t.swans.seats)) Strict::Fail(where, "no seats \"" + t.swans.seats + "\"");
  }
  {
    const std::string where = file + " freefall";
    const json& f = Strict::Field(root, "freefall", file);
    Strict::CheckFields(f, {"seats", "cycle", "events"}, where);
    t.freefall.seats = Name(f, "seats", where);
    if (layout && !SeatArray(*layout, t.freefall.seats)) Strict::Fail(where, "no seats \"" + t.freefall.seats + "\"");
    // Without a cycle the tower stands still.
    const json empty = json::array();
    // Both branches are existing json objects, so the reference binds without a copy. That is why
    // the empty array is a named local: it has to live as long as the loops below use it.
    const json& keys = f.contains("cycle") ? List(f, "cycle", where) : empty;
    // One key gives no span of time to move across. No keys at all is allowed, and so is an
    // explicit empty list.
    if (keys.size() == 1) Strict::Fail(where + " \"cycle\"", "needs two keys at least");
    // Besides being pointless, events without keys would break the event loop, which reads the
    // last key's time as its upper limit. The check therefore has to come before that loop.
    if (f.contains("events") && keys.empty()) Strict::Fail(where + " \"events\"", "events without a cycle");
    for (const json& k : keys) {
      // The count of keys accepted so far is the zero-based index of the one being read, so the
      // message points at the failing entry. The other lists number their entries in the same way.
      const std::string at = where + " cycle key " + std::to_string(t.freefall.cycle.size());
      if (!k.is_array() || k.size() != 2) Strict::Fail(at, "not [time, height]");
      RideTable::FreeFall::Key key;
      for (size_t i = 0; i < 2; ++i) {
        if (!k[i].is_number() || !std::isfinite(k[i].get<double>())) Strict::Fail(at, "not a number");
        (i == 0 ? key.time : key.height) = static_cast<float>(k[i].get<double>());
      }
      if (key.height < 0 || key.height > 100) Strict::Fail(at, "height must be 0..100");
      // The first key is held to time 0 exactly; a later one must come strictly after its
      // predecessor and no later than 600. Times 0, 4, 9 pass, while 0, 4, 4 fails on the third
      // key, so two neighbouring keys never span zero seconds.
      if (t.freefall.cycle.empty() ? key.time != 0 : key.time <= t.freefall.cycle.back().time || key.time > 600)
        Strict::Fail(at, t.freefall.cycle.empty() ? "the first key is at 0" : "times must rise, up to 600");
      t.freefall.cycle.push_back(key);
    }
    for (const json& e : f.contains("events") ? List(f, "events", where) : empty) {
      const std::string at = where + " event " + std::to_string(t.freefall.events.size());
      Strict::CheckFields(e, {"at", "call", "value"}, at);
      RideTable::FreeFall::Event ev;
      // An event may not lie beyond the end of the cycle: with a last key at 20, an event at 21 is
      // refused.
      ev.time = Number(e, "at", at, 0, t.freefall.cycle.back().time);
      ev.call = Name(e, "call", at);
      // BuildFreeFall treats whatever is not "AttackSwitch" as NoribaClose, so a further call name
      // needs a branch there as well as here.
      if (ev.call != "AttackSwitch" && ev.call != "NoribaClose") Strict::Fail(at, "unknown call \"" + ev.call + "\"");
      ev.value = static_cast<int>(Number(e, "value", at, -1000, 1000));
      // The cast to int drops the fraction, so comparing with the source value exposes it: 2.5
      // becomes 2 and fails, 2.0 passes. The range check before it keeps the cast within int.
      if (static_cast<double>(ev.value) != e["value"].get<double>()) Strict::Fail(at, "\"value\" is not whole");
      // Equal times are allowed and keep the order of the file.
      if (!t.freefall.events.empty() && ev.time < t.freefall.events.back().time)
        Strict::Fail(at, "events must be in time order");
      t.freefall.events.push_back(ev);
    }
  }
  // Names gathered while the spinners are read. Tea cups and switches are checked against this
  // set, so the spinners have to be parsed before both, wherever they stand in the file.
  std::set<std::string> spinners;
  for (const json& s : List(root, "spinners", file)) {
    const std::string where = file + " spinner " + std::to_string(t.spinners.size());
    Strict::CheckFields(s, {"name", "seats", "center", "speed"}, where);
    Spinner sp;
    sp.name = Name(s, "name", where);
    sp.seats = Name(s, "seats", where);
    sp.center = Vec(s, "center", where, -100000, 100000);
    sp.speed = Number(s, "speed", where, 0, 100);
    // insert reports false in .second when the name is already there. Names must be unique because
    // the switches and the tea cups find their spinner by name alone.
    if (!spinners.insert(sp.name).second) Strict::Fail(where, "a second spinner \"" + sp.name + "\"");
    if (layout && !SeatArray(*layout, sp.seats)) Strict::Fail(where, "no seats \"" + sp.seats + "\"");
    t.spinners.push_back(sp);
  }
  if (root.contains("teacups"))
    for (const json& c : List(root, "teacups", file)) {
      const std::string where = file + " teacups " + std::to_string(t.teacups.size());
      Strict::CheckFields(c, {"spinner", "floor", "base", "cup", "spin", "exit"}, where);
      TeaCups cups;
      cups.spinner = Name(c, "spinner", where);
      cups.floor = Vec(c, "floor", where, 0.01f, 100);
      cups.base = Number(c, "base", where, 0.5f, 200);
      cups.cup = Number(c, "cup", where, 0.2f, 20);
      cups.spin = Number(c, "spin", where, 0, 100);
      cups.exit = Number(c, "exit", where, 0.1f, 20);
      if (!spinners.count(cups.spinner)) Strict::Fail(where, "no spinner \"" + cups.spinner + "\"");
      // A spinner takes one set of cups at most, since BuildTeaCups moves that spinner's seats
      // into the cups it makes.
      for (const TeaCups& other : t.teacups)
        if (other.spinner == cups.spinner) Strict::Fail(where, "a second set of cups on \"" + cups.spinner + "\"");
      t.teacups.push_back(cups);
    }
  for (const json& s : List(root, "switches", file)) {
    const std::string where = file + " switch " + std::to_string(t.switches.size());
    Strict::CheckFields(s, {"at", "spinner"}, where);
    Switch sw{Name(s, "at", where), Name(s, "spinner", where)};
    point(where, sw.at);
    if (!spinners.count(sw.spinner)) Strict::Fail(where, "no spinner \"" + sw.spinner + "\"");
    t.switches.push_back(sw);
  }
  for (const json& s : List(root, "cheers", file)) {
    const std::string where = file + " cheer " + std::to_string(t.cheers.size());
    Strict::CheckFields(s, {"ride", "at", "number"}, where);
    Cheer c;
    c.ride = Name(s, "ride", where);
    if (!kRides.count(c.ride)) Strict::Fail(where, "unknown ride \"" + c.ride + "\"");
    c.at = Name(s, "at", where);
    point(where, c.at);
    c.number = static_cast<int>(Number(s, "number", where, 0, 99));
    // The same whole-number test as for the event values: 3.5 would be cut to 3 and no longer
    // match.
    if (static_cast<float>(c.number) != s["number"].get<double>()) Strict::Fail(where, "\"number\" is not whole");
    t.cheers.push_back(c);
  }
  {
    const std::string where = file + " show";
    const json& s = Strict::Field(root, "show", file);
    Strict::CheckFields(s, {"spotlight", "teddies", "health"}, where);
    t.show.spotlight = Vec(s, "spotlight", where, -100000, 100000);
    t.show.teddies = Name(s, "teddies", where);
    t.show.health = Number(s, "health", where, 1, 100000);
    if (layout && !PointArray(*layout, t.show.teddies)) Strict::Fail(where, "no points \"" + t.show.teddies + "\"");
  }
  return t;
}

namespace {

using Rides = RideTable;

// Collects the scene objects of one seat array in the layout's order. A seat whose object is not
// found is left out, so the result can be shorter than the array or empty, and callers must allow
// for that.
std::vector<GameObject*> Seats(const TownLayout& layout, const std::string& array) {
  std::vector<GameObject*> out;
  for (const TownLayout::Seat& s : layout.seats)
    if (s.array == array)
      if (GameObject* go = GameObject::Find(s.name)) out.push_back(go);
  return out;
}

// Adds a coloured block as a child, placed relative to the parent. It is only a mesh: whatever
// should collide gets its collider separately. The size goes into the primitive, leaving the
// transform's scale alone.
void Box(GameObject* parent, const char* name, const Vector3& size, const Vector3& at, const Color& color) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition(at);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(engine::PrimitiveType::Cube, size);
  r->material()->SetColor(color);
}

// Makes an object whose box reports contacts without blocking movement. The position is in world
// space and is the centre of the box, not its foot.
GameObject* Trigger(const std::string& name, const Vector3& at, const Vector3& size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  return go;
}

// The route as a path: its points become the path object's children.
packages::spline::PathContainer* Path(const TownLayout& layout, const TownLayout::Chain& chain) {
  // Reuses the chain's own object if the town already has one, so the path sits there and no
  // second object of that name appears.
  GameObject* go = GameObject::Find(chain.name);
  if (!go) go = GameObject::Create(chain.name);
  for (const std::string& n : chain.points) {
    // The suffix keeps these children apart from the town's own point objects, which BuildBalloon
    // finds by their plain names.
    GameObject* wp = GameObject::Create(n + "_Path");
    wp->transform()->SetParent(go->transform(), false);
    // The layout must hold each point the chain names, because the lookup result is used directly.
    // The world position is set after parenting, so the path object's own place does not shift the
    // point.
    wp->transform()->SetPosition(layout.FindPoint(n)->position);
  }
  auto* path = go->AddComponent<packages::spline::PathContainer>();
  // Has to follow the loop, as the path takes its points from the children made there.
  path->SetPointsFromChildren();
  return path;
}

// Makes one car per seat, sets each on the shared path and hangs the seat under it. The cars start
// where the layout put the seats, so the train's shape comes from the seats and not from the
// table.
void BuildCoaster(const TownLayout& layout, const Rides::Coaster& c) {
  const TownLayout::Chain* chain = layout.FindChain(c.route);
  std::vector<GameObject*> seats = Seats(layout, c.seats);
  // The code below reads the first route point and the tail car without further checks, so both
  // lists need at least one entry.
  if (!chain || chain->points.empty() || seats.empty()) return;
  packages::spline::PathContainer* path = Path(layout, *chain);
  GameObject* root = GameObject::Create("JetCoaster");
  auto* coaster = root->AddComponent<game::YuenchiWayPointEvent>();
  root->AddComponent<game::YuenchiManager>()->m_YuenchiWayPointEvent = coaster;
  const Vector3 start = layout.FindPoint(chain->points.front())->position;
  int tail = 0;
  // Below any real distance, so the first car always becomes the tail candidate, even if it stands
  // exactly on the start point.
  float farthest = -1;
  // JetBoat is filled by car index, so the count is held to CarMax. Seats beyond it stay where
  // they are, without a car.
  const int cars = std::min(static_cast<int>(seats.size()), game::YuenchiWayPointEvent::CarMax);
  for (int i = 0; i < cars; ++i) {
    GameObject* seat = seats[static_cast<size_t>(i)];
    GameObject* car = GameObject::Create("JetCoasterCar_" + std::to_string(i));
    car->transform()->SetParent(root->transform(), false);
    // Facing along the station toward the route's start.
    const Vector3 at = seat->transform()->position();
    Vector3 to = start - at;
    // Dropping the height keeps the car level when the route starts above or below the station. If
    // nothing is left, the car keeps the identity rotation, because a zero vector has no direction
    // to look along.
    to.y = 0;
    car->transform()->SetPositionAndRotation(
        at, to.magnitude() > 0.01f ? engine::Quaternion::LookRotation(to.normalized()) : engine::Quaternion::identity());
    // Lowered by half its height, so the body's top is level with the seat's point: a car 1.2 high
    // reaches from -1.2 to 0.
    Box(car, "Body", c.car, {0, -c.car.y / 2, 0}, c.color);
    auto* rb = car->AddComponent<engine::Rigidbody>();
    // Kinematic bodies are moved by script and ignore forces, so the physics does not pull the car
    // off its path. The other moving rides are set up the same way.
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* mover = car->AddComponent<packages::spline::SplineMove>();
    mover->SetPath(path);
    mover->speed = c.speed;
    mover->moveToPath = true;
    // Disabled while building, so the cars do not set off one by one before the train is complete.
    mover->SetEnabled(false);
    seat->transform()->SetParent(car->transform(), true);
    coaster->JetBoat[static_cast<size_t>(i)] = car;
    // Finds the car farthest from the route's start. The comparison is strict, so the first of two
    // equals wins: distances 4, 7, 7 give tail 1.
    if (const float d = (start - at).magnitude(); d > farthest) {
      farthest = d;
      tail = i;
    }
  }
  // The run ends when the last car of the train reaches the end.
  coaster->JetBoat[static_cast<size_t>(tail)]->GetComponent<packages::spline::SplineMove>()->onEndReached.AddListener(
      coaster, "OnJetCoasterStop");
  // The first run leaves once the station's wait is over.
  coaster->Invoke("JetCoasterReset", 0.0f);
}

// Builds the basket, envelope, burner and flame under one root, so moving the root carries them
// all, seats included.
void BuildBalloon(const TownLayout& layout, const Rides::Balloon& b) {
  const TownLayout::Chain* chain = layout.FindChain(b.route);
  if (!chain) return;
  GameObject* root = GameObject::Create("Kikyu");
  root->transform()->SetPosition(layout.FindPoint(b.at)->position);
  // With a thickness of 0.2 and its centre at -0.1, the floor's top lies exactly at the root's
  // height.
  Box(root, "Floor", {3.6f, 0.2f, 3.6f}, {0, -0.1f, 0}, Color::FromRGB255(150, 100, 60));
  GameObject* envelope = GameObject::Create("Envelope");
  envelope->transform()->SetParent(root->transform(), false);
  envelope->transform()->SetLocalPosition({0, 8, 0});
  auto* r = envelope->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(engine::PrimitiveType::Sphere, {8, 9, 8});
  r->material()->SetColor(Color::FromRGB255(250, 170, 60));
  auto* rb = root->AddComponent<engine::Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* basket = root->AddComponent<engine::BoxCollider>();
  basket->SetIsTrigger(true);
  basket->SetSize({4, 2.4f, 4});
  // Centred at 1.1 with a height of 2.4, the trigger reaches from 0.1 below the floor's top to 2.3
  // above it.
  basket->SetCenter({0, 1.1f, 0});
  auto* kikyu = root->AddComponent<game::YuenchiKikyuMove>();
  for (GameObject* seat : Seats(layout, b.seats)) {
    seat->transform()->SetParent(root->transform(), true);
    // The seat reports who sits down and who leaves. The callback holds a handle and not a raw
    // pointer, so it does nothing once the balloon's component is gone.
    if (auto* so = seat->GetComponent<game::SitObject>())
      so->m_Riders = [h = engine::Handle<game::YuenchiKikyuMove>(kikyu)](GameObject* body, bool seated) {
        if (auto* k = h.get()) k->SeatRider(body, seated);
      };
  }
  kikyu->speed = b.speed;
  // These are the town's own point objects, in the chain's order. A point without an object is
  // passed over.
  for (const std::string& n : chain->points)
    if (GameObject* p = GameObject::Find(n)) kikyu->MovePoints.emplace_back(p->transform());
  GameObject* burner = GameObject::Create("KikyuBurner");
  burner->transform()->SetParent(root->transform(), false);
  // A world position, set after parenting, so the burner lands on its layout point wherever the
  // root stands.
  burner->transform()->SetPosition(layout.FindPoint(b.burner)->position);
  kikyu->FireTrm = burner->transform();
  GameObject* flame = GameObject::Create("KikyuFlame");
  flame->transform()->SetParent(burner->transform(), false);
  auto* fr = flame->AddComponent<engine::MeshRenderer>();
  fr->SetPrimitive(engine::PrimitiveType::Sphere, {0.6f, 1.0f, 0.6f});
  fr->material()->SetColor(Color::FromRGB255(255, 120, 20));
  flame->SetActive(false);
  kikyu->Fire = flame;
}

void BuildRolling(const TownLayout& layout, const Rides::Rolling& r) {
  GameObject* go = GameObject::Create("RollingStageSpin");
  go->transform()->SetPosition(layout.FindPoint(r.at)->position);
  auto* disk = go->AddComponent<engine::MeshRenderer>();
  disk->SetPrimitive(engine::PrimitiveType::Cylinder, {r.size.x * 0.8f, 0.1f, r.size.z * 0.8f});
  disk->material()->SetColor(Color::FromRGB255(230, 150, 230));
  auto* rb = go->AddComponent<engine::Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(r.size);
  // Raised by half its height so that the volume stands on the point: a height of 4 covers 0 to 4
  // above it.
  box->SetCenter({0, r.size.y / 2, 0});
  go->AddComponent<game::RollingEnterTrigger>()->spin.speed = r.speed;
}

// The swan boats, hidden until the player comes near the lake.
void BuildSwans(const TownLayout& layout, const Rides::Swans& w) {
  std::vector<const TownLayout::Point*> points;
  for (const TownLayout::Point& p : layout.points)
    if (p.array == w.boats) points.push_back(&p);
  // The layout need not list the boats in order, so they are sorted by index before being paired
  // with seats. The list holds pointers into the layout, which must stay unchanged meanwhile.
  std::sort(points.begin(), points.end(), [](auto* a, auto* b) { return a->index < b->index; });
  std::vector<GameObject*> seats = Seats(layout, w.seats);
  auto* swans = GameObject::Create("SwanManager")->AddComponent<game::SwanManager>();
  for (size_t i = 0; i < points.size(); ++i) {
    GameObject* boat = GameObject::Find(points[i]->name);
    // Skipping a missing boat does not shift the pairing, since seats are picked by the same i:
    // without boat 1, boat 2 still gets seat 2.
    if (!boat) continue;
    Box(boat, "Hull", {1.6f, 0.5f, 2.4f}, {0, 0.05f, 0}, Color::FromRGB255(250, 250, 250));
    Box(boat, "Neck", {0.3f, 1.2f, 0.3f}, {0, 0.8f, 1.0f}, Color::FromRGB255(250, 250, 250));
    // There may be fewer seats than boats; the remaining boats are built without one.
    if (i < seats.size()) seats[i]->transform()->SetParent(boat->transform(), true);
    boat->SetActive(false);
    swans->SwanS.emplace_back(boat);
  }
}

// The free-fall tower's cage around its seats, with the platform's switches,
// climbing and dropping along the tower's cycle while anybody sits in it.
void BuildFreeFall(const TownLayout& layout, const Rides::FreeFall& f) {
  std::vector<GameObject*> seats = Seats(layout, f.seats);
  // Also keeps the average below from dividing by zero.
  if (seats.empty()) return;
  Vector3 center;
  for (GameObject* s : seats) center = center + s->transform()->position();
  // The cage sits at the mean of the seats' positions: seats at x 2, 4 and 6 put it at 4.
  center = center * (1.0f / static_cast<float>(seats.size()));
  GameObject* cage = GameObject::Create("FreeFallCage");
  cage->transform()->SetPosition(center);
  cage->AddComponent<game::YuenchiFreeFallCage>();
  Box(cage, "Floor", {8, 0.2f, 2}, {0, -0.45f, 0}, Color::FromRGB255(220, 80, 80));
  // The platform's underside hurts what it drops onto, only while it falls.
  GameObject* ram = GameObject::Create("FreeFallRam");
  ram->transform()->SetParent(cage->transform(), false);
  // The floor's underside is at -0.45 - 0.1 = -0.55, and this box, 0.3 high around -0.7, spans
  // -0.85 to -0.55. It therefore hangs flush below the floor.
  ram->transform()->SetLocalPosition({0, -0.7f, 0});
  auto* ramBox = ram->AddComponent<engine::BoxCollider>();
  ramBox->SetSize({8, 0.3f, 2});
  // Moved with the cage: a kinematic body, so what it drops onto meets its speed.
  auto* ramBody = ram->AddComponent<engine::Rigidbody>();
  ramBody->SetIsKinematic(true);
  ramBody->SetUseGravity(false);
  auto* attack = ram->AddComponent<game::CarAttack>();
  attack->m_Colliders = {ramBox};
  auto* noriba = cage->AddComponent<game::YuenchiFreeFallNoribaMove>();
  auto* bars = cage->AddComponent<engine::Animator>();
  auto ctrl = engine::AnimatorController::Create("FreeFallNoriba");
  ctrl->AddParameter("ON", engine::AnimatorControllerParameterType::Bool);
  ctrl->AddState(ctrl->AddLayer("Base Layer"), "Idle", "FreeFallNoribaIdle");
  // Clips are looked up by name, so an existing one is kept and the placeholder is made only when
  // there is none.
  if (!engine::AnimationClip::Exists("FreeFallNoribaIdle")) engine::AnimationClip::Create("FreeFallNoribaIdle", 1.0f, true);
  bars->SetRuntimeAnimatorController(ctrl);
  noriba->NoribaA = bars;
  noriba->m_CarAttack = attack;
  // Sets the starting state once the attack is connected, before the cycle's events make calls of
  // their own.
  noriba->AttackSwitch(0);
  auto* cycle = cage->AddComponent<game::YuenchiFreeFallCycle>();
  cycle->m_Noriba = noriba;
  // With no cycle in the table, both loops add nothing and the cycle component stays without keys
  // or events.
  for (const Rides::FreeFall::Key& k : f.cycle) cycle->keys.push_back({k.time, k.height});
  for (const Rides::FreeFall::Event& e : f.events)
    cycle->events.push_back({e.time,
                             e.call == "AttackSwitch" ? game::YuenchiFreeFallCycle::Call::AttackSwitch
                                                      : game::YuenchiFreeFallCycle::Call::NoribaClose,
                             e.value});
  for (GameObject* s : seats) {
    s->transform()->SetParent(cage->transform(), true);
    if (auto* so = s->GetComponent<game::SitObject>())
      so->m_Riders = [h = engine::Handle<game::YuenchiFreeFallCycle>(cycle)](GameObject* body, bool seated) {
        if (auto* c = h.get()) c->SeatRider(body, seated);
      };
  }
}

// Creates the turning objects, moves their seats under them, and records each rotator by name so
// that the switches can be connected afterwards.
void BuildSpinners(const TownLayout& layout, const Rides& t, std::map<std::string, game::AnimeRotate*>& byName) {
  for (const Rides::Spinner& s : t.spinners) {
    GameObject* go = GameObject::Create(s.name);
    go->transform()->SetPosition(s.center);
    for (GameObject* seat : Seats(layout, s.seats)) seat->transform()->SetParent(go->transform(), true);
    auto* rot = go->AddComponent<game::AnimeRotate>();
    rot->KaitenJiku = 1;
    rot->spin.speed = s.speed;
    // Standing until a switch sets it going.
    if (s.speed == 0) rot->SetEnabled(false);
    byName[s.name] = rot;
  }
  for (const Rides::Switch& sw : t.switches) {
    // The centre is lifted by 1 and the box is 2 high, so the trigger stands on its point. The
    // panel's centre then lies 0.6 above the point, and its height of 1.2 reaches from 0 to 1.2.
    GameObject* go = Trigger("YuenchiSwitchSpeed_" + sw.at, layout.FindPoint(sw.at)->position + Vector3{0, 1, 0},
                             {2, 2, 2});
    Box(go, "Panel", {0.6f, 1.2f, 0.2f}, {0, -0.4f, 0}, Color::FromRGB255(250, 210, 60));
    // The name is sure to be in the map: Parse refuses a switch whose spinner is not in the table,
    // and the loop above has added them all.
    go->AddComponent<game::YuenchiSwitchSpeedTrigger>()->m_AnimeRotate = byName[sw.spinner];
  }
}

// The tea cups: the spinner's floor (level 0) carries whoever stands on it, a
// cup under each seat (level 1) carries its riders round on its own axis, and
// the strip round the ride lets them go. A cup turns only while it is ridden.
void BuildTeaCups(const TownLayout& layout, const Rides& t, const Rides::TeaCups& c) {
  // Finds the object BuildSpinners made, so this function has to run after it.
  GameObject* spinner = GameObject::Find(c.spinner);
  if (!spinner) return;
  const Rides::Spinner* sp = nullptr;
  // Parse has matched the name already, so a spinner is found here and sp can be used below
  // without a check.
  for (const Rides::Spinner& s : t.spinners)
    if (s.name == c.spinner) sp = &s;
  // Makes a solid, invisible platform and tells it its level and the transform it belongs to. The
  // spinner's floor and the cups differ only in the values passed.
  auto platform = [](GameObject* parent, const std::string& name, const Vector3& size, const Vector3& at, int stage) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    auto* level = go->AddComponent<game::CupDodaiColls>();
    level->Stage = stage;
    level->m_parent = parent->transform();
    return level;
  };
  // Raised by half its thickness, so the floor starts at the spinner's height and its top lies
  // floor.y above it.
  platform(spinner, "CupDodaiColl_Floor", c.floor, {0, c.floor.y / 2, 0}, 0);
  int n = 0;
  for (GameObject* seat : Seats(layout, sp->seats)) {
    GameObject* cup = GameObject::Create("Cup_" + std::to_string(n));
    cup->transform()->SetParent(spinner->transform(), false);
    Vector3 at = seat->transform()->position();
    // Takes x and z from the seat but sets the cup on top of the floor, whatever height the seat
    // has.
    at.y = spinner->transform()->position().y + c.floor.y;
    cup->transform()->SetPosition(at);
    auto* shell = cup->AddComponent<engine::MeshRenderer>();
    shell->SetPrimitive(engine::PrimitiveType::Cylinder, {c.cup, 0.5f, c.cup});
    shell->material()->SetColor(n % 2 ? Color::FromRGB255(120, 200, 230) : Color::FromRGB255(240, 150, 170));
    auto* turn = cup->AddComponent<game::AnimeRotate>();
    turn->KaitenJiku = 1;
    turn->spin.speed = c.spin;
    turn->SetEnabled(false);
    // Moves the seat from the spinner to the cup. As the cup is itself a child of the spinner, the
    // rider gets both rotations.
    seat->transform()->SetParent(cup->transform(), true);
    game::CupDodaiColls* level = platform(cup, "CupDodaiColl_Cup", {c.cup, 0.04f, c.cup}, {0, 0.04f, 0}, 1);
    auto* so = seat->GetComponent<game::SitObject>();
    // Works out afresh whether anyone is riding instead of keeping a count, so repeated calls, or
    // calls in any order, cannot make it drift. Both the platform's change callback and the seat's
    // rider callback use it. The handles let it outlive the objects, and the seat may have no
    // SitObject at all.
    auto ridden = [hc = engine::Handle<GameObject>(cup), ht = engine::Handle<game::AnimeRotate>(turn),
                   hs = engine::Handle<game::SitObject>(so)] {
      GameObject* cupObj = hc.get();
      game::AnimeRotate* rot = ht.get();
      if (!cupObj || !rot) return;
      bool any = hs && hs->isSitting();
      // hitChara is one list shared by all cup platforms, so the parent test picks out the bodies
      // that this cup carries.
      for (const auto& body : game::CupDodaiColls::hitChara)
        any = any || (body && body->transform()->IsChildOf(cupObj->transform()));
      if (rot->enabled() != any) rot->SetEnabled(any);
    };
    level->m_Changed = ridden;
    if (so) so->m_Riders = [ridden](GameObject*, bool) { ridden(); };
    ++n;
  }
  // The exit strip: four boards round the ride's base, at the ground's level.
  const Vector3 mid = spinner->transform()->position();
  // Here h is the distance from the middle to a board's centre line. With a base of 10 and an exit
  // of 2, h is 6, each board covers 5 to 7 from the middle, and its length of 14 makes the boards
  // meet and overlap at the corners.
  const float h = c.base / 2 + c.exit / 2, y = mid.y - 0.3f, long_ = c.base + 2 * c.exit;
  struct Board {
    Vector3 at, size;
  };
  const Board boards[] = {{{0, 0, h}, {long_, 0.04f, c.exit}},
                          {{0, 0, -h}, {long_, 0.04f, c.exit}},
                          {{h, 0, 0}, {c.exit, 0.04f, long_}},
                          {{-h, 0, 0}, {c.exit, 0.04f, long_}}};
  for (const Board& b : boards) {
    GameObject* go = GameObject::Create("CupDodaiColReset");
    go->transform()->SetPosition({mid.x + b.at.x, y, mid.z + b.at.z});
    go->AddComponent<engine::BoxCollider>()->SetSize(b.size);
    go->AddComponent<game::CupDodaiColReset>();
  }
}

void BuildCheers(const TownLayout& layout, const Rides& t) {
  using Type = game::YuenchiJetCoasterChatTrigger::Type;
  // Must cover each name in kRides, since at() below throws for a missing one and nothing in
  // BuildTownRides catches that.
  static const std::map<std::string, Type> kTypes = {{"JetCoaster", Type::JetCoaster},
                                                     {"CoffeeCup", Type::CoffeeCup},
                                                     {"Balloon", Type::Balloon},
                                                     {"FreeFall", Type::FreeFall},
                                                     {"SwanBoat", Type::SwanBoat}};
  for (const Rides::Cheer& c : t.cheers) {
    GameObject* go = Trigger("YuenchiCheer_" + c.ride + "_" + std::to_string(c.number), layout.FindPoint(c.at)->position,
                             {5, 5, 5});
    // On the one layer the seats' marks meet.
    go->SetLayer(TownLayers::RideCheer);
    auto* cheer = go->AddComponent<game::YuenchiJetCoasterChatTrigger>();
    cheer->mType = kTypes.at(c.ride);
    cheer->Snum = c.number;
  }
}

// Adds the show to two volumes the town already has. Both are looked up before anything is made,
// so a missing one leaves no stray light or teddies behind.
void BuildShow(const TownLayout& layout, const Rides::Show& s, game::SystemManager* sm) {
  GameObject* entrance = GameObject::Find("Event_TeddyShowBegin");
  GameObject* exitVolume = GameObject::Find("Event_TeddyShowExitLightReset");
  if (!entrance || !exitVolume) {
    engine::Debug::LogError("The teddy show's volumes are missing from the town: no show");
    return;
  }
  GameObject* spot = GameObject::Create("TeddyShowSpotLight");
  spot->transform()->SetPositionAndRotation(s.spotlight, engine::Quaternion::Euler(90, 0, 0));
  auto* light = spot->AddComponent<engine::Light>();
  light->type = engine::LightType::Spot;
  light->color = Color::FromRGB255(255, 240, 200);
  light->range = 20;
  spot->SetActive(false);
  // The same light goes to the system manager and to the exit volume, so both act on one object.
  // Without a manager only the exit volume gets it.
  if (sm) sm->SpotLightShow = spot;
  auto* show = entrance->AddComponent<game::Event_TeddyShowBegin>();
  exitVolume->AddComponent<game::Event_TeddyShowExitLightReset>()->ShowSpotLight = spot;
  for (const TownLayout::Point& p : layout.points) {
    // Teddies come from the points of the chosen array; a point without a scene object is passed
    // over.
    if (p.array != s.teddies) continue;
    GameObject* teddy = GameObject::Find(p.name);
    if (!teddy) continue;
    Box(teddy, "Teddy", {0.6f, 0.8f, 0.4f}, {0, 0.4f, 0}, Color::FromRGB255(170, 110, 60));
    teddy->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.8f, 0.4f});
    auto* health = teddy->AddComponent<packages::controller::Health>();
    health->m_MaxHealth = s.health;
    // Maximum and current health get the same value, so a teddy starts at full health.
    health->SetCurrentHealth(s.health);
    teddy->AddComponent<game::Event_TeddyDieNotice>();
    // The entrance's component collects the teddies' health, which gives it the whole group to
    // watch.
    show->m_EnemyHealth.emplace_back(health);
  }
}

}  // namespace

// The entry point. A missing or faulty table is logged and leaves the town without rides, but does
// not stop the caller. sm may be null; only the show uses it.
void BuildTownRides(const TownLayout& layout, game::SystemManager* sm) {
  // The resolved path serves the error messages only; the text itself is loaded by the short name.
  const std::string file = engine::Resources::ResolveDataFile(kRidesFile);
  auto text = engine::Resources::LoadText(kRidesFile);
  if (!text) {
    engine::Debug::LogError("No ride table (data/" + std::string(kRidesFile) + "): the park has no rides");
    return;
  }
  RideTable t;
  try {
    // Passing the layout matters: it makes Parse confirm the points that the builders then look up
    // and use without a check.
    t = RideTable::Parse(*text, file, &layout);
  } catch (const RideTableError& e) {
    engine::Debug::LogError(std::string(e.what()) + ": the park has no rides");
    return;
  }
  BuildCoaster(layout, t.coaster);
  BuildBalloon(layout, t.balloon);
  BuildRolling(layout, t.rolling);
  BuildSwans(layout, t.swans);
  BuildFreeFall(layout, t.freefall);
  std::map<std::string, game::AnimeRotate*> spinners;
  // Comes before the tea cups, which search for the spinner objects and take over the seats hung
  // under them here.
  BuildSpinners(layout, t, spinners);
  for (const Rides::TeaCups& c : t.teacups) BuildTeaCups(layout, t, c);
  BuildCheers(layout, t);
  BuildShow(layout, t.show, sm);
}

}  // namespace content
