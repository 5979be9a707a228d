// The real town: every name the game looks up is one object, and people can
// walk from the school gate to every seat, home, shop and the police box.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/TownLayout.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "places/DoorOpen.h"
#include "tests/support/Support.h"

using content::TownLayout;
using game::SystemManager;
using testing_support::EngineTest;

namespace {

// Builds the town as a scene and loads the same layout once more as plain data, so the tests can
// compare the objects with the entries they were made from.
class TownPlacesTest : public EngineTest {
 protected:
  void Load(bool navigation) {
    // Has to be set before the scene is loaded, because the mesh is built as part of the load.
    // Tests that only look at names or objects pass false and skip that work.
    engine::NavMesh::SetBuildOnSceneLoad(navigation);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    ASSERT_TRUE(TownLayout::Load("town/layout", layout));
  }
  void TearDown() override {
    // The base class cleans up first, then the switch goes back on for the tests that follow,
    // whatever Load set it to.
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Objects of the scene by name, inactive ones too (interiors start hidden).
  std::map<std::string, int> SceneNames() {
    std::map<std::string, int> names;
    // Objects are counted through their transforms, and the true argument takes in the inactive
    // ones. Two objects of the same name give a count of 2, which the name test relies on.
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true)) ++names[t->gameObject()->name];
    return names;
  }
  TownLayout layout;
};

// Lists names the game looks up, paired with the kind of layout entry that must carry them. The
// kind is the one stored in TownLayout::names, so a warp point appears as "point" here although
// its own kind field says "warp". A name put under the wrong kind fails just like a missing one.
std::vector<std::pair<std::string, std::string>> NameTable() {
  std::vector<std::pair<std::string, std::string>> t;
  // The kind is given once in front for a whole group, but the pairs are stored the other way
  // round, name first.
  auto add = [&](const std::string& kind, std::initializer_list<std::string> names) {
    for (const auto& n : names) t.emplace_back(n, kind);
  };
  // Both ends are included: RoomLight from 1 to 7 gives seven names, and SpawnPointKoban_ from 0
  // to 3 gives four.
  auto range = [&](const std::string& kind, const std::string& prefix, int from, int to) {
    for (int i = from; i <= to; ++i) t.emplace_back(prefix + std::to_string(i), kind);
  };
  const std::vector<std::string> classes = {"1_1", "1_2", "2_1", "2_2", "3_1", "3_2"};
  add("area", {"SchoolOut", "SchoolIn", "SchoolGym", "SchoolGround", "SchoolBaseBall", "Yuhodo", "Jutaku", "Yuenchi"});
  range("zone", "RoomLight", 1, 7);
  add("zone", {"InSusiyaHall", "InSusiyaCounter", "YakuzaOfficeUpper", "ParkBox", "ConveniBox", "ChapelBox",
               "SewerBox", "LakeBox", "YuenchiMusicBox", "SegwayField", "KobanBox"});
  for (const char* w : {"SchlGate", "SchlEntrance", "Schl2F", "Schl3F", "SchlOkujou", "SchlGym", "SchlGround",
                        "SchlPool", "ConvenienceStore", "Home", "HomeBoy", "Cafe1", "CakeShop", "TamodaCorporation",
                        "Hospital", "Koban", "Sushi", "Park1", "Yuenchi", "Tekkoujo", "CarRepairShop", "Harbor",
                        "Chapel", "Momogumi", "Yuhodo", "Jinja"})
    t.emplace_back(std::string("WarpPoint") + w, "point");
  // Seven names for each of the six classes, 42 in all. The class is appended to the prefix, with
  // an underscore for the platform points, as in Schl_KyodanC_1_1.
  for (const auto& c : classes) {
    t.emplace_back("EnterArea_SchlTukueIsuSet" + c, "volume");
    t.emplace_back("Classroom" + c, "room");
    t.emplace_back("Blackboard" + c, "point");
    for (const char* k : {"C", "L", "R", "Rotate"}) t.emplace_back(std::string("Schl_Kyodan") + k + "_" + c, "point");
  }
  add("volume", {"EnterArea_SchlTukueIsuSetLOD1", "EnterArea_SusiyaNaka", "EnterArea_HomeAoiKagu",
                 "EnterArea_HomeBokuKagu", "EnterArea_HomeChildrenKagu", "EnterArea_SchlPoolCaustic",
                 "EnterAreaGymDoor", "EnterAreaConvenienceHitColliders1", "EnterAreaConvenienceHitColliders2",
                 "PoliceRunawayKobanTrigger", "SaisenTrigger", "SusiyaDoorTrigger", "SentaiMaigoExitTrigger",
                 "Event_TeddyShowBegin", "Event_TeddyShowExitLightReset", "YuenchiBGMTrigger", "YakuzaHallFront",
                 "YakuzaArea_Out", "YakuzaArea_Genkan", "YakuzaArea_Hiroma", "YakuzaArea_Jimusyo",
                 "YakuzaArea_Rouya", "YakuzaArea_Kumityo", "WalkStop_X1"});
  add("building", {"SchoolBuilding", "Gym", "SchoolPool", "ClubHouse", "ConvenienceStore", "Susiya", "Kouban",
                   "HomeAoi", "HomeBoku", "HomeChildren", "Jinja", "Chapel", "YakuzaOffice", "WeaponShop", "Cafe",
                   "Hospital", "KanranSya", "JetCoasterStation"});
  add("room", {"SchlRoom_Ongaku", "SchlRoom_Rika", "SchlRoom_Kateika", "SchlRoom_Tosyo", "SchlRoom_Bijutsu",
               "SchlRoom_PC", "SchlRoom_Syokuinshitsu", "Yakuza_Genkan", "Yakuza_Hiroma", "Yakuza_Jimusyo",
               "Yakuza_Rouya", "Yakuza_Kumityo", "SusiyaNaka", "ConveniNaka"});
  add("door", {"SchlEntranceDoor", "GymDoor", "SusiyaDoor", "ConveniDoor", "KoubanDoor", "YakuzaFrontDoor",
               "ChapelDoor", "JinjaDoor", "WeaponShopDoor", "HomeBokuDoor", "HomeAoiDoor", "HomeChildrenDoor"});
  add("point", {"Human_Conveni1", "Human_Susiya1", "ConvenienceOdenYuge", "SusiPosition_0", "SusiyaClosedPlate",
                "DanberuPosBoku", "YuenchiKanranLight", "Refuge_School", "Refuge_Park", "YakuzaBoss",
                "SaisenBox", "Kateika_CookPoint", "ChapelHanayome", "SuiroGaikotuSpawn", "Clerk_WeaponShop"});
  range("point", "SpawnPointKoban_", 0, 3);
  range("point", "SpawnPointSchool_", 0, 3);
  range("point", "PoliceSpawnPoint_", 0, 1);
  range("point", "SpawnPointHiroma_", 0, 3);
  range("point", "SpawnPointJimusyo_", 0, 3);
  range("point", "SpawnPointKumityouShitsu_", 0, 1);
  range("point", "YakuzaWeapon_", 0, 2);
  range("point", "UFO_RandomPoint_", 0, 3);
  range("point", "SentaiEnemyTrms_", 0, 4);
  range("point", "GaCeilingPoint_", 0, 3);
  range("point", "GaWallPoint_", 0, 5);
  range("point", "ChapelPosMan_", 0, 7);
  range("point", "ChapelPosWoman_", 0, 9);
  range("point", "Swan_", 0, 3);
  // 120 chairs, six classes of 20 slots, numbered straight through without a break between
  // classes.
  range("seat", "ClassroomChair_", 0, 119);
  for (const char* arr : {"OngakuChair_", "RikaChair_", "KateikaChair_", "TosyoChair_", "BijutsuChair_", "PCChair_"})
    range("seat", arr, 0, 15);
  range("seat", "SusiyaCounterSeat_", 0, 4);
  range("seat", "JetcoasterSeat_", 0, 5);
  add("bed", {"Bed_HomeBoku", "Bed_HomeAoi", "Bed_HomeChildren", "Bed_Hokenshitsu1"});
  add("chain", {"Route_Kateika", "Route_Rika", "Route_Bijutsu", "Route_PC", "Route_Ongaku", "Patrol_KeikanTown",
                "Patrol_YakuzaFront", "JetCoasterRoute", "KikyuRoute"});
  add("waypoint", {"W_X1", "W_X2", "W_X3", "W_X4"});
  // For several numbered groups, such as RacePath_ and Parking_Conveni_, just the entry 0 is
  // listed here.
  add("point", {"N_BiruBigGenkan", "HomePoint_Apart1", "ScrubClearPoint", "RacePath_0", "TrafficLight_X1_A",
                "Crossing_X1", "CarSpawn_0", "Parking_Conveni_0", "Pickup_Item_0", "Pickup_Money_0", "ClubPoint_Kendou",
                "ClubPoint_BaseBall", "SegwayStartPoint_0", "BombPoint_0"});
  add("volume", {"ScrubWalkON", "MomogumiShow", "SegwayGoal", "SegwayStartTrigger", "TaiikuRunTrophyTrigger",
                 "CafeOrder", "RaceFinish"});
  add("block", {"ParkSisoita", "SuiroDeck", "YuenchiPlateau", "ChapelHill", "HarborPier"});
  add("ramp", {"SchlStair1", "SchlStair2", "SchlStair3", "YakuzaStair", "YuenchiRamp", "ChapelHillRamp"});
  add("chain", {"RaceCourse"});
  return t;
}

TEST_F(TownPlacesTest, EveryNameTheGameLooksUpIsExactlyOneObject) {
  // No path is asked for, so the scene comes up without a navigation mesh.
  Load(false);
  // Names are counted before any frame has run, so this is the scene as the load left it.
  const auto scene = SceneNames();
  for (const auto& [name, kind] : NameTable()) {
    auto it = layout.names.find(name);
    // The iterator is read on the next line, so a missing name has to end the test here.
    ASSERT_NE(it, layout.names.end()) << name;
    EXPECT_EQ(it->second, kind) << name;
    // Zones are boxes for the code, not objects; areas are painted as "Area_" + name.
    if (kind == "zone") continue;
    const std::string object = kind == "area" ? "Area_" + name : name;
    auto found = scene.find(object);
    // An absent object counts as 0 and a doubled one as 2 or more, so the one comparison with 1
    // catches both.
    EXPECT_EQ(found == scene.end() ? 0 : found->second, 1) << object;
  }
  // The fleeing characters' two refuges fill slots 0 and 1 of their list.
  int refuges = 0;
  // Collects the slots as bits: index 0 sets 1 and index 1 sets 2, together 3. A missing slot
  // leaves a bit out and a further slot, such as index 2, would add 4.
  for (const auto& p : layout.points)
    if (p.array == "RunawayPoint") refuges |= 1 << p.index;
  EXPECT_EQ(refuges, 3);
  // The town manager's interior groups are the town's own objects.
  SystemManager* sm = SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  // Goes through the addresses of the manager's own references, so what is checked is that the
  // built town filled them in.
  for (auto* group : {&sm->Mesh_SchlTukueIsuSet1_1, &sm->Mesh_SchlTukueIsuSet3_2, &sm->Mesh_SchlTukueIsuSetLOD1,
                      &sm->Mesh_GymDoor, &sm->Mesh_GymNaka1FKaguSyomei, &sm->SchlPoolCaustic, &sm->Mesh_HomeAoiKagu,
                      &sm->Mesh_HomeBokuKagu, &sm->Mesh_HomeChildrenKagu})
    EXPECT_NE(group->get(), nullptr);
  // The first frame hides the interiors until someone comes near.
  Step(2);
  EXPECT_FALSE(sm->Mesh_SchlTukueIsuSet1_1->activeSelf());
  EXPECT_FALSE(sm->Mesh_HomeBokuKagu->activeSelf());
  // Its place boxes are the town data's areas, in order.
  ASSERT_EQ(SystemManager::PlaceBoxes().size(), 8u);
  // Order matters to this check, which expects the school's interior first among the eight boxes.
  EXPECT_EQ(SystemManager::PlaceBoxes()[0].id, SystemManager::PlaceID::SchoolIn);
  EXPECT_FLOAT_EQ(SystemManager::PlaceBoxes()[0].x1, 143.36f);
}

// The teachers' timetables are flattened while the town is built: their
// platform points must already be the classroom's own, not the templates.
TEST_F(TownPlacesTest, TeachersGoToTheirClassroomsPlatformFromTheFirstDay) {
  // No frame is stepped after the load, so the lists are seen exactly as the town's building left
  // them.
  Load(false);
  int teachers = 0, classroom = 0;
  // Inactive people are included, because students and teachers may be hidden at the start and
  // still hold a timetable.
  for (auto* runner : engine::FindObjectsOfType<game::CharacterAI_Time>(true)) {
    auto list = runner->GetNextMove();
    const auto* ai = runner->GetComponent<game::CharacterAI>();
    // Runners without a list or without an AI are passed over, and so are those whose mode is not
    // Teacher.
    if (!list || !ai || ai->isPurposeMode != game::CharacterAI::PurposeMode::Teacher) continue;
    ++teachers;
    for (const auto& nm : *list) {
      // An entry can refer to a platform point in three places, and a template left in one of them
      // would fail. Empty references and points of other names are skipped.
      for (const auto* h : {&nm->StartPoint, &nm->Agent_Target, &nm->nextTarget}) {
        const engine::Transform* t = h->get();
        if (!t || t->gameObject()->name.find("Kyodan") == std::string::npos) continue;
        // With a start position of 0, rfind finds the prefix at the beginning of the name or
        // nowhere, so npos means the point is no template.
        EXPECT_EQ(t->gameObject()->name.rfind("Tmpl_", 0), std::string::npos)
            << runner->gameObject()->name << " keeps " << t->gameObject()->name;
        ++classroom;
      }
    }
  }
  // Without these two counts the test would pass on a town where no teacher, or no platform point,
  // was found at all.
  EXPECT_GT(teachers, 0);
  EXPECT_GT(classroom, 0);
}

// Without a built town the clock reads the boxes from the layout text itself:
// a box it cannot trust is skipped, never narrowed or half-read.
TEST(PlaceBoxesText, KeepsOnlyWholeFiniteBoxes) {
  // Eight entries of which the first and the last survive. The others fail in turn by a number too
  // large for a float, a minimum above its maximum, a missing edge, an edge given as text, a
  // missing name and an unknown name. Four faulty Yuenchi entries come before the good one and
  // must not keep it out.
  const std::string text = R"({"areas":[
    {"name":"SchoolIn","xMin":1,"xMax":2,"zMin":3,"zMax":4},
    {"name":"Yuenchi","xMin":1e300,"xMax":2,"zMin":3,"zMax":4},
    {"name":"Yuenchi","xMin":5,"xMax":2,"zMin":3,"zMax":4},
    {"name":"Yuenchi","xMin":1,"xMax":2,"zMin":3},
    {"name":"Yuenchi","xMin":1,"xMax":"2","zMin":3,"zMax":4},
    {"xMin":1,"xMax":2,"zMin":3,"zMax":4},
    {"name":"NoSuchPlace","xMin":1,"xMax":2,"zMin":3,"zMax":4},
    {"name":"Yuenchi","xMin":-10,"xMax":10,"zMin":-5,"zMax":5}]})";
  const auto boxes = SystemManager::ParsePlaceBoxes(text);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].id, SystemManager::PlaceID::SchoolIn);
  // z1 is the upper edge zMax, as x0 below is the lower edge xMin.
  EXPECT_FLOAT_EQ(boxes[0].z1, 4.0f);
  EXPECT_EQ(boxes[1].id, SystemManager::PlaceID::Yuenchi);
  EXPECT_FLOAT_EQ(boxes[1].x0, -10.0f);
  // Empty text, a list at the top, areas that are no list and areas holding no objects all give an
  // empty result and no exception.
  for (const char* bad : {"", "[]", "{\"areas\":3}", "{\"areas\":[1,null]}"})
    EXPECT_TRUE(SystemManager::ParsePlaceBoxes(bad).empty()) << bad;
}

TEST_F(TownPlacesTest, RouteNamesCarryTheirRoomWordAfterTheFirstLetter) {
  Load(false);
  const struct {
    const char* chain;
    const char* word;
  } rooms[] = {{"Route_Kateika", "Kateika"}, {"Route_Rika", "Rika"}, {"Route_Bijutsu", "Bijut"},
               {"Route_PC", "PC"}, {"Route_Ongaku", "Ongaku"}};
  for (const auto& r : rooms) {
    const TownLayout::Chain* chain = nullptr;
    // Leaves a pointer into the layout's own list, which stays valid because nothing changes the
    // layout during the test.
    for (const auto& c : layout.chains)
      if (c.name == r.chain) chain = &c;
    ASSERT_NE(chain, nullptr) << r.chain;
    // The last point of the route is in the room: its name holds the word at a position of 1 or more.
    const std::string& last = chain->points.back();
    const auto at = last.find(r.word);
    ASSERT_NE(at, std::string::npos) << last;
    // Position 0 is refused too: the room word must have at least one character in front of it.
    // "Bijut" is matched as a shortened word, so the rest of the name may differ.
    EXPECT_GE(at, 1u) << last;
  }
  // Every traffic waypoint leads somewhere, and every door is a working door.
  for (const auto& w : layout.waypoints) EXPECT_FALSE(w.next.empty()) << w.name;
  // Compares the number of door components in the scene, inactive ones included, with the number
  // of doors in the data. A door that was built without its component makes the counts differ.
  EXPECT_EQ(engine::FindObjectsOfType<game::DoorOpen>(true).size(), layout.doors.size());
}

TEST_F(TownPlacesTest, TheParksRidesCanBeWalkedToFromItsWarpPoint) {
  // Paths are needed here, so the mesh is built with the scene. The mesh work may still be running
  // after the load, which is why a frame, a wait and another frame come before the first query.
  Load(true);
  Step(1);
  engine::NavMesh::WaitForPendingWork();
  Step(1);
  ASSERT_TRUE(engine::NavMesh::hasMesh());
  const TownLayout::Point* warp = layout.FindPoint("WarpPointYuenchi");
  ASSERT_NE(warp, nullptr);
  std::vector<std::pair<std::string, engine::Vector3>> goals;
  // Picks the rides' seats by the array they belong to and keeps their names for the failure
  // messages.
  for (const auto& s : layout.seats)
    if (s.array == "CupSeat" || s.array == "FreeFallSeat" || s.array == "JetcoasterSeat" ||
        s.array == "KanranSyaBoardSeat" || s.array == "TeddyHouseSeat")
      goals.emplace_back(s.name, s.position);
  for (const char* name : {"Event_TeddyShowBegin", "Event_TeddyShowExitLightReset"})
    for (const auto& v : layout.volumes)
      if (v.name == name) goals.emplace_back(v.name, v.center);
  // The terms follow the arrays above: 6 cups, 4 free-fall seats, 6 coaster seats, 1 wheel board,
  // 5 seats in the teddy house and the 2 show volumes, 24 in all. The exact count keeps a renamed
  // array from silently shrinking the list of goals.
  ASSERT_EQ(goals.size(), 6u + 4u + 6u + 1u + 5u + 2u);
  engine::NavMeshHit from;
  // The start is moved onto the mesh first, since a path runs between points of the mesh and the
  // warp point need not lie exactly on it.
  ASSERT_TRUE(engine::NavMesh::SamplePosition(warp->position, from, 1.0f, engine::NavMesh::AllAreas));
  for (const auto& [name, at] : goals) {
    engine::NavMeshHit to;
    // Looks up to 2 units around the seat, twice the distance used for the start, so a seat beside
    // the walkable floor still finds a point near it.
    if (!engine::NavMesh::SamplePosition(at, to, 2.0f, engine::NavMesh::AllAreas)) {
      ADD_FAILURE() << name << ": no floor by it";
      continue;
    }
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(from.position, to.position, engine::NavMesh::AllAreas, path)) << name;
    // A returned path is not enough. It must be complete, have corners and end within half a unit
    // of the point found near the goal.
    EXPECT_TRUE(path.status == engine::NavMeshPathStatus::PathComplete && !path.corners.empty() &&
                (path.corners.back() - to.position).magnitude() < 0.5f)
        << name << ": no walk from the park's entrance";
  }
}

TEST_F(TownPlacesTest, PeopleCanWalkFromTheSchoolGateToEverySeatHomeShopAndThePoliceBox) {
  Load(true);
  Step(1);
  engine::NavMesh::WaitForPendingWork();
  Step(1);
  ASSERT_TRUE(engine::NavMesh::hasMesh());
  const TownLayout::Point* gate = layout.FindPoint("WarpPointSchlGate");
  ASSERT_NE(gate, nullptr);
  std::vector<std::pair<std::string, engine::Vector3>> goals;
  // The goals come from the data, so a chair, home or shop added to the layout is tested without a
  // change here.
  for (const auto& s : layout.seats)
    if (s.array == "ClassroomChair" || s.array == "TeacherChair") goals.emplace_back(s.name, s.position);
  for (const auto& b : layout.buildings)
    if (b.use == "home" || b.use == "shop" || b.use == "police") goals.emplace_back(b.name, b.inside);
  // Four warp points are added so that the walk is also tried to places other than seats and the
  // chosen buildings.
  for (const char* upper : {"WarpPointSchl3F", "WarpPointSchlOkujou", "WarpPointChapel", "WarpPointYuenchi"})
    goals.emplace_back(upper, layout.FindPoint(upper)->position);
  // The 120 classroom chairs and the four warp points make 124, so at least 26 more must come from
  // the teachers' chairs and the buildings. A lower number means a group was not picked up.
  ASSERT_GE(goals.size(), 150u);
  engine::NavMeshHit from;
  ASSERT_TRUE(engine::NavMesh::SamplePosition(gate->position, from, 1.0f, engine::NavMesh::AllAreas));
  int reached = 0;
  for (const auto& [name, at] : goals) {
    engine::NavMeshHit to;
    // The search is tighter than in the park test, 1 unit instead of 2, so there must be floor
    // close to the chair or the inside point itself.
    if (!engine::NavMesh::SamplePosition(at, to, 1.0f, engine::NavMesh::AllAreas)) {
      ADD_FAILURE() << name << ": no floor under it";
      continue;
    }
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(from.position, to.position, engine::NavMesh::AllAreas, path)) << name;
    // The park test's condition turned round: an incomplete path, one without corners or one
    // ending more than half a unit away counts as not reached.
    if (path.status != engine::NavMeshPathStatus::PathComplete || path.corners.empty() ||
        (path.corners.back() - to.position).magnitude() > 0.5f) {
      // Records the failure and goes on, so one run lists all unreachable goals. The printed end
      // of the path shows where the walk breaks off; a path without corners prints 0, 0.
      ADD_FAILURE() << name << ": no walk from the gate (status " << static_cast<int>(path.status) << ", ends at "
                    << (path.corners.empty() ? engine::Vector3{} : path.corners.back()).x << ", "
                    << (path.corners.empty() ? engine::Vector3{} : path.corners.back()).z << ")";
      continue;
    }
    ++reached;
  }
  // Goals without floor or without a full path have skipped the count, so the totals agree only
  // when all goals were reached.
  EXPECT_EQ(reached, static_cast<int>(goals.size()));
}

}  // namespace
