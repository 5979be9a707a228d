/*
 * Loads the shipped town and small hand-written towns through TownLayout and checks what comes
 * out. The shipped data is compared with fixed counts, with boxes of known size and with
 * SystemManager's answer to where a position lies. The other tests hand text straight to
 * TownLayout::Parse, mostly a sound pair of files with one piece replaced. An outcome shows in the
 * returned bool, in the layout passed in, in the log and in LastErrors. That list belongs to the
 * class and not to a layout, so it is read right after the call, and a LogCapture has to exist
 * before the call whose lines it should hold.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/TownLayout.h"
#include "core/SystemManager.h"
#include "tests/support/Support.h"

using content::TownLayout;
using game::SystemManager;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class TownLayoutTest : public EngineTest {};

// Turns a place name back into its id by asking SystemManager::PlaceName for ids 0 to 9 until one
// matches. An empty name means no place and is no failure. An unknown name also returns None but
// records a failure first, so a misspelt area cannot pass unnoticed for a building that stands
// outside all boxes.
SystemManager::PlaceID PlaceByName(const std::string& name) {
  if (name.empty()) return SystemManager::PlaceID::None;
  // The bound is fixed, so a place with an id above 9 would be reported as unknown until the loop
  // is widened.
  for (int i = 0; i <= 9; ++i) {
    auto id = static_cast<SystemManager::PlaceID>(i);
    if (name == SystemManager::PlaceName(id)) return id;
  }
  ADD_FAILURE() << "unknown place " << name;
  return SystemManager::PlaceID::None;
}

TEST_F(TownLayoutTest, ShippedLayoutPutsEveryBuildingInItsArea) {
  TownLayout layout;
  LogCapture log;
  ASSERT_TRUE(TownLayout::Load("town/layout", layout)) << (TownLayout::LastErrors().empty() ? "" : TownLayout::LastErrors()[0]);
  EXPECT_TRUE(TownLayout::LastErrors().empty());
  ASSERT_TRUE(layout.hasGround);
  EXPECT_EQ(layout.files.size(), 9u) << "the main file, six districts, the lessons and the crowd";
  ASSERT_GE(layout.buildings.size(), 30u);
  // The town manager's own place boxes decide where each building stands.
  auto* go = engine::GameObject::Create("sm");
  auto* sm = go->AddComponent<SystemManager>();
  // NowPlace works from the position alone and the area comes from the data, so the two sides are
  // independent. A building with an empty area must stand outside all the place boxes, since
  // PlaceByName gives None for it.
  for (const auto& b : layout.buildings) EXPECT_EQ(sm->NowPlace(b.center), PlaceByName(b.area)) << b.name;
  // Every area the game knows has a building, and the ground covers all areas.
  for (const char* area :
       {"SchoolIn", "SchoolGym", "SchoolGround", "SchoolOut", "Yuhodo", "Jutaku", "Yuenchi"}) {
    bool found = false;
    for (const auto& b : layout.buildings) found = found || b.area == area;
    EXPECT_TRUE(found) << area;
  }
  for (const auto& a : layout.areas) {
    const auto& g = layout.ground;
    // The ground is stored as centre and full size, the areas as edges, so half the size is taken
    // off or added. A ground centred on 0 with size 100 runs from -50 to 50 and covers an area
    // from -40 to 40. Height plays no part, because areas have none.
    EXPECT_LE(g.center.x - g.size.x / 2, a.xMin) << a.name;
    EXPECT_GE(g.center.x + g.size.x / 2, a.xMax) << a.name;
    EXPECT_LE(g.center.z - g.size.z / 2, a.zMin) << a.name;
    EXPECT_GE(g.center.z + g.size.z / 2, a.zMax) << a.name;
  }
  const TownLayout::Spawn* girl = layout.FindSpawn("PlayerGirl");
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(sm->NowPlace(girl->position), SystemManager::PlaceID::SchoolGround);
}

TEST_F(TownLayoutTest, PlacesStandInsideTheBoxesTheGameTestsThemBy) {
  TownLayout layout;
  ASSERT_TRUE(TownLayout::Load("town/layout", layout));
  // A point on a face of the box counts as inside. An unknown zone gives false, which would also
  // satisfy an EXPECT_FALSE, so the zones tested for false below are tested for true as well.
  auto inside = [&](const char* zone, const engine::Vector3& p) {
    const TownLayout::Zone* z = layout.FindZone(zone);
    if (!z) return false;
    return p.x >= z->min.x && p.x <= z->max.x && p.y >= z->min.y && p.y <= z->max.y && p.z >= z->min.z &&
           p.z <= z->max.z;
  };
  // The probe point is half a unit above the building's inside point, clear of the floor itself. A
  // missing building records a failure and yields the origin, so the loop over the cases carries
  // on with the others.
  auto at = [&](const char* building) {
    const TownLayout::Building* b = layout.FindBuilding(building);
    EXPECT_NE(b, nullptr) << building;
    return b ? b->inside + engine::Vector3{0, 0.5f, 0} : engine::Vector3{};
  };
  // Exact numbers the game code uses.
  const TownLayout::Zone* koban = layout.FindZone("KobanBox");
  ASSERT_NE(koban, nullptr);
  EXPECT_FLOAT_EQ(koban->min.x, 59.3f);
  EXPECT_FLOAT_EQ(koban->max.z, -117);
  const TownLayout::Zone* light4 = layout.FindZone("RoomLight4");
  ASSERT_NE(light4, nullptr);
  EXPECT_FLOAT_EQ(light4->min.x, 104.125f);
  EXPECT_FLOAT_EQ(light4->max.z, -21.295f);
  // The lit interiors, event boxes and shop boxes hold the buildings they are about.
  const struct {
    const char* zone;
    const char* building;
  } cases[] = {
      {"RoomLight1", "YakuzaOffice"}, {"RoomLight2", "ConvenienceStore"}, {"RoomLight3", "Susiya"},
      {"RoomLight5", "Chapel"},       {"RoomLight6", "HomeBoku"},        {"RoomLight7", "HomeAoi"},
      {"InSusiyaHall", "Susiya"},     {"ChapelBox", "Chapel"},           {"KobanBox", "Kouban"},
      {"ConveniBox", "ConvenienceStore"}, {"ParkBox", "ConvenienceStore"},
  };
  for (const auto& c : cases) EXPECT_TRUE(inside(c.zone, at(c.building))) << c.zone << " / " << c.building;
  // The yakuza office's upper floor is the box that respawns its weapons; its ground floor is not.
  const TownLayout::Building* yakuza = layout.FindBuilding("YakuzaOffice");
  ASSERT_NE(yakuza, nullptr);
  // FloorY(1) is added on top of the inside point's height, and the probe is moved 10 units along
  // x. The next check takes the ground floor, which the same zone must refuse.
  EXPECT_TRUE(inside("YakuzaOfficeUpper", yakuza->inside + engine::Vector3{-10, yakuza->FloorY(1) + 0.5f, 0}));
  EXPECT_FALSE(inside("YakuzaOfficeUpper", yakuza->inside + engine::Vector3{0, 0.5f, 0}));
  // The sewer lies under the plaza above it, the lake on the amusement park's high ground.
  EXPECT_TRUE(inside("SewerBox", {290, 0.5f, 67}));
  // Same x and z as the line above, only higher: the top of the sewer box must lie between 0.5 and
  // 3.9.
  EXPECT_FALSE(inside("SewerBox", {290, 3.9f, 67}));
  EXPECT_TRUE(inside("LakeBox", {-150, 8.5f, -40}));
  // 26 warp points, six classrooms of 20 desk-and-chair slots, 16 chairs in each special room.
  int warps = 0;
  // The comparison adds 1 for a warp point and 0 for another kind.
  for (const auto& p : layout.points) warps += p.kind == "warp";
  EXPECT_EQ(warps, 26);
  std::map<std::string, int> arrays;
  // Reading a missing key of the map gives 0, so an array absent from the data fails its count
  // below instead of throwing.
  for (const auto& s : layout.seats) ++arrays[s.array];
  EXPECT_EQ(arrays["ClassroomChair"], 120);
  for (const char* room : {"OngakuChair", "RikaChair", "KateikaChair", "TosyoChair", "BijutsuChair", "PCChair"})
    EXPECT_EQ(arrays[room], 16) << room;
  // Slot 21 is 20 x 1 + 1: the second class, which is Classroom1_2, and index 1 within it. Slots 0
  // to 19 belong to the class before it.
  const TownLayout::Seat* slot21 = layout.FindSeat("ClassroomChair_21");
  ASSERT_NE(slot21, nullptr);
  EXPECT_EQ(slot21->room, "Classroom1_2") << "slot 20 x class position + in-class index";
}

// A small town that loads; each case breaks one thing in it.
const char* kGoodMain = R"({
  "ground": {"name": "Ground", "center": [0, -0.5, 0], "size": [100, 1, 100]},
  "districts": ["d.json"],
  "areas": [{"name": "Jutaku", "xMin": -40, "xMax": 40, "zMin": -40, "zMax": 40}],
  "spawns": [{"name": "PlayerGirl", "position": [0, 0, 0]}]
})";
const char* kGoodDistrict = R"({
  "buildings": [
    {"name": "Shop", "area": "Jutaku", "use": "shop", "center": [10, 0, 10], "size": [8, 4, 8], "inside": [10, 0, 10]}
  ],
  "doors": [{"name": "ShopDoor", "building": "Shop", "at": [10, 6], "axis": "x"}],
  "points": [{"name": "P1", "kind": "move", "at": [0, 0, 0]}, {"name": "P2", "kind": "move", "at": [1, 0, 0]}],
  "chains": [{"name": "Route", "kind": "move", "points": ["P1", "P2"]}],
  "waypoints": [{"name": "W1", "at": [0, 0, -20], "next": ["W2"]}, {"name": "W2", "at": [20, 0, -20], "next": ["W1"]}],
  "volumes": [{"name": "Finish", "kind": "trophyrun", "target": "Jugyou_Taiiku_Marathon", "center": [0, 1, 20], "size": [4, 2, 2]}]
})";

// Changes the first match only, so the searched piece must be long enough to hit the intended
// entry. If it is not found, the text comes back unchanged with a failure recorded; otherwise a
// case could run on a town with no fault in it.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(TownLayoutTest, ASoundSmallTownLoads) {
  TownLayout layout;
  // The main file lists its district as "d.json", which is found as "t/d.json", beside the main
  // file. The third argument picks the main file out of the set.
  ASSERT_TRUE(TownLayout::Parse({{"t/layout.json", kGoodMain}, {"t/d.json", kGoodDistrict}}, "t/layout.json", layout))
      << TownLayout::LastErrors().front();
  EXPECT_EQ(layout.buildings.size(), 1u);
  // One map holds the names of all sections with the kind of entry behind them, which is why a
  // point called "Shop" clashes with the building in the cases below.
  EXPECT_EQ(layout.names.at("ShopDoor"), "door");
  EXPECT_EQ(layout.names.at("W2"), "waypoint");
}

TEST_F(TownLayoutTest, EveryFaultStopsTheLoadNamingFileEntryAndProblem) {
  // The case table pairs one edit with a piece of the error it must cause. Two of the numbers look
  // alike but fail at different stages: 1e400 is too large even for a double, so the text cannot
  // be read at all, while 1e39 is a good double beyond the largest float, about 3.4e38, and is
  // refused as out of range.
  const struct {
    const char* what;
    // Chooses which of the two texts is edited; the other is passed as it is.
    bool inDistrict;
    std::string from, to;
    std::string expect;  // in the first error line
  } cases[] = {
      {"unknown field", true, R"("name": "P1", "kind")", R"("name": "P1", "colour": 3, "kind")",
       R"(t/d.json:6: points[0] "P1": unknown field "colour")"},
      {"duplicate name", true, R"("name": "P2")", R"("name": "Shop")", R"(t/d.json:6: point "Shop": duplicate name (first in t/d.json:3))"},
      {"dangling chain point", true, R"(["P1", "P2"])", R"(["P1", "P9"])",
       R"(t/d.json:7: chain "Route": unknown point "P9")"},
      {"dangling door building", true, R"("building": "Shop")", R"("building": "Shed")",
       R"(t/d.json:5: door "ShopDoor": unknown building "Shed")"},
      {"dangling waypoint", true, R"("next": ["W1"])", R"("next": ["W7"])",
       R"(t/d.json:8: waypoint "W2": unknown next waypoint "W7")"},
      {"waypoint without a successor", true, R"("next": ["W1"])", R"("next": [])",
       R"(t/d.json:8: waypoints[1] "W2": a waypoint needs at least one next waypoint)"},
      {"number too big to read", true, R"("at": [1, 0, 0])", R"("at": [1e400, 0, 0])", "t/d.json:6: unreadable"},
      {"number out of range", true, R"("at": [1, 0, 0])", R"("at": [1e39, 0, 0])",
       R"(t/d.json:6: points[1] "P2": at 1e+39 is out of range)"},
      {"unknown building area", true, R"("area": "Jutaku")", R"("area": "Atlantis")",
       R"(t/d.json:3: building "Shop": unknown building area "Atlantis")"},
      {"building nobody can enter", true, R"("building": "Shop")", R"("building": "Shop", "floor": 1)",
       "t/d.json:3: building \"Shop\": no door on the ground floor"},
      {"field twice in one object", true, R"("name": "P1", "kind": "move")", R"("name": "P1", "kind": "move", "kind": "move")",
       R"(t/d.json: a field appears twice in one object: "kind")"},
      {"unknown point kind", true, R"("name": "P1", "kind": "move")", R"("name": "P1", "kind": "teleporter")",
       R"(points[0] "P1": unknown point kind "teleporter")"},
      {"door in no wall", true, R"("at": [10, 6])", R"("at": [10, 9])",
       R"(t/d.json:5: door "ShopDoor": is not in a wall)"},
      {"no spawns", false, R"([{"name": "PlayerGirl", "position": [0, 0, 0]}])", "[]", "t/layout.json: the town has no spawns"},
      {"no ground", false, R"("ground": {"name": "Ground", "center": [0, -0.5, 0], "size": [100, 1, 100]},)", "",
       "t/layout.json: the town has no ground"},
      {"missing district", false, R"(["d.json"])", R"(["d.json", "e.json"])",
       R"(t/layout.json: districts: "e.json" not found)"},
      {"unknown section", false, R"("areas")", R"("shops": [], "areas")", "t/layout.json:4: shops: unknown section"},
      {"trophy volume naming no trophy", true, R"("target": "Jugyou_Taiiku_Marathon")", R"("target": "Jugyou_Running")",
       R"(t/d.json:9: volumes[0] "Finish": "target" must name a trophy, not "Jugyou_Running")"},
      {"empty area box", false, R"("xMax": 40)", R"("xMax": -40)", R"(areas[0] "Jutaku": the box is empty)"},
      {"car on a point that is no parking", true, R"("name": "P2", "kind": "move")",
       R"("name": "P2", "kind": "move", "car": "SedanCar1", "health": 100)", R"(points[1] "P2": only a parking point holds a car)"},
      {"car of no tuned kind", true, R"("name": "P2", "kind": "move")",
       R"("name": "P2", "kind": "parking", "car": "Zeppelin", "health": 100)", R"(points[1] "P2": no car kind for "Zeppelin")"},
      {"parked car without health", true, R"("name": "P2", "kind": "move")",
       R"("name": "P2", "kind": "parking", "car": "SedanCar1")", R"(points[1] "P2": a parked car needs its health)"},
      {"traffic point without its waypoint", true, R"("name": "P2", "kind": "move")",
       R"("name": "P2", "kind": "traffic", "car": "TrafficCar_1", "health": 300)", R"(points[1] "P2": needs waypoint)"},
      {"traffic point at no waypoint", true, R"("name": "P2", "kind": "move")",
       R"("name": "P2", "kind": "traffic", "car": "TrafficCar_1", "health": 300, "waypoint": "W9")",
       R"(t/d.json:6: point "P2": unknown waypoint "W9")"},
      {"traffic point without its car", true, R"("name": "P2", "kind": "move")",
       R"("name": "P2", "kind": "traffic", "waypoint": "W1")", R"(points[1] "P2": a traffic point needs its car)"},
      {"waypoint on a point that is no traffic", true, R"("name": "P2", "kind": "move")",
       R"("name": "P2", "kind": "move", "waypoint": "W1")", R"(points[1] "P2": only a traffic point starts at a waypoint)"},
      {"stop volume of no crossing", true, R"("name": "Finish", "kind": "trophyrun", "target": "Jugyou_Taiiku_Marathon")",
       R"("name": "Stop", "kind": "trafficstop", "target": "P1", "num": 1)",
       R"(t/d.json:9: volume "Stop": "target" must name a crossing point, not "P1")"},
      {"stop volume of no light group", true, R"("name": "Finish", "kind": "trophyrun", "target": "Jugyou_Taiiku_Marathon")",
       R"("name": "Stop", "kind": "trafficstop", "target": "P1", "num": 3)",
       R"(t/d.json:9: volume "Stop": "num" must be the light group, 1 or 2)"},
      {"walk stop of no crossing", true, R"("name": "Finish", "kind": "trophyrun", "target": "Jugyou_Taiiku_Marathon")",
       R"("name": "Walk", "kind": "walkstop", "target": "Route", "num": 1)",
       R"(t/d.json:9: volume "Walk": "target" must name a crossing point, not "Route")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string main = c.inDistrict ? kGoodMain : Replace(kGoodMain, c.from, c.to);
    const std::string district = c.inDistrict ? Replace(kGoodDistrict, c.from, c.to) : kGoodDistrict;
    TownLayout layout;
    // Made anew for each case, so a log line from an earlier case cannot satisfy the check at the
    // end.
    LogCapture log;
    EXPECT_FALSE(TownLayout::Parse({{"t/layout.json", main}, {"t/d.json", district}}, "t/layout.json", layout));
    // Stops the whole test when the list is empty, because front() is used for the message below.
    ASSERT_FALSE(TownLayout::LastErrors().empty());
    bool named = false;
    // Searches all the error lines, since an edit can break more than one rule. The stop volume
    // with light group 3 also targets P1, which is no crossing, and the case before it expects the
    // error for just that.
    for (const std::string& e : TownLayout::LastErrors()) named = named || e.find(c.expect) != std::string::npos;
    EXPECT_TRUE(named) << TownLayout::LastErrors().front();
    // Nothing of a faulty town is kept.
    EXPECT_TRUE(layout.buildings.empty());
    EXPECT_TRUE(layout.spawns.empty());
    EXPECT_FALSE(layout.hasGround);
    EXPECT_TRUE(log.Contains("the town is not built"));
  }
}

TEST_F(TownLayoutTest, UnreadableFileGivesAnEmptyLayoutAndALogLine) {
  TownLayout layout;
  // One capture serves all three calls. The expected lines differ in the file they name, so one
  // call's line cannot stand in for another's.
  LogCapture log;
  EXPECT_FALSE(TownLayout::Parse("{\"buildings\": [ {\"name\": ", "broken.json", layout));
  EXPECT_TRUE(layout.buildings.empty());
  EXPECT_TRUE(log.Contains("broken.json:1: unreadable"));
  // Well-formed JSON, but a list at the top where an object is needed, so the message differs from
  // that of the cut-off text above.
  EXPECT_FALSE(TownLayout::Parse("[1, 2]", "list.json", layout));
  EXPECT_TRUE(log.Contains("list.json: not a JSON object"));
  EXPECT_FALSE(TownLayout::Load("town/no-such-layout", layout));
  EXPECT_TRUE(log.Contains("town/no-such-layout not found"));
}

}  // namespace
