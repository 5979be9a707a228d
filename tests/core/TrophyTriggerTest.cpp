// Trophy volumes and the sitting checks: the PE finish line and the trophy
// volumes of the town, by outfit, hour and riding state, and the place and
// seat checks run when the player sits.
#include <gtest/gtest.h>

#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "content/ChangingRooms.h"
#include "content/Content.h"
#include "content/PlayerBodies.h"
#include "core/CanvasTrophyManager.h"
#include "core/RuntimeInitializer.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "core/TrophyTrigger.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "people/CharacterAI.h"
#include "people/StudentManager.h"
#include "places/TaiikuRunTrophyTrigger.h"
#include "tests/support/Support.h"
#include "vehicles/SegwayController.h"
#include "visibility/IsRendered.h"

using engine::GameObject;
using engine::Vector3;
using game::SystemManager;
using game::TrophyManager;
using ID = game::Trophy::ID;

namespace {

// The trophy fields and checks use plain ints, while the tables below name trophies by their enum.
constexpr int I(ID id) { return static_cast<int>(id); }

// A town manager, the trophy list and a played body, without the town.
class TrophyCheckTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  TrophyManager* trophies = nullptr;
  GameObject* body = nullptr;

  // The base set-up comes first because objects are created right after it. The fallback list
  // needs no data file and starts with nothing cleared, so a count of 1 after a check means
  // exactly the expected trophy.
  void SetUp() override {
    EngineTest::SetUp();
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    trophies = GameObject::Create("TrophyManager")->AddComponent<TrophyManager>();
    trophies->trophys = game::TrophyList::Fallback();
    // The outfit is judged by the name of the body, so the tests change clothes just by renaming
    // it.
    body = GameObject::Create("Girl_Gym(Player");
    body->SetTag("Player");
    sm->m_Character = body;
    Step(1);
  }
  // The sitting flag is static and would outlive the test, leaving the next one with a player who
  // is already seated.
  void TearDown() override {
    game::Sit::isCharacterSitting = false;
    EngineTest::TearDown();
  }
  bool Cleared(ID id) const { return trophies->MissionCheck(I(id)); }
  int ClearedCount() const { return trophies->ClearedCount(); }
  // Sets the player position that the area checks read from the manager. The body itself is not
  // moved.
  void At(float x, float z) {
    sm->Mx = x;
    sm->Mz = z;
  }
};

TEST_F(TrophyCheckTest, TheFinishLineClearsTheLessonOfTheOutfitWornOnFoot) {
  struct Case {
    const char* name;
    ID trophy;
    bool clears;
  };
  // Both the male and the female sports outfits pass for the run, and both swimming outfits for
  // the swim. The last row shows that a line carrying a trophy other than a lesson clears nothing,
  // even in gym clothes.
  const Case cases[] = {
      {"Jaji_otoko(Player", ID::Jugyou_Taiiku_Marathon, true},   {"Girl_Gym(Player", ID::Jugyou_Taiiku_Marathon, true},
      {"Boku(Player", ID::Jugyou_Taiiku_Marathon, false},       {"Girl_Hakutyo(Player", ID::Jugyou_Taiiku_Ballet, true},
      {"Girl_Gym(Player", ID::Jugyou_Taiiku_Ballet, false},     {"Girl_SwimSchool(Player", ID::Jugyou_Taiiku_Swim, true},
      {"swim_otoko(Player", ID::Jugyou_Taiiku_Swim, true},      {"Girl_Gym(Player", ID::Jugyou_Taiiku_Swim, false},
      {"Girl_Gym(Player", ID::Event_Ga, false},
  };
  for (const Case& c : cases) {
    // A new list takes back the clear of the case before; otherwise the count below would grow
    // from case to case.
    trophies->trophys = game::TrophyList::Fallback();
    body->name = c.name;
    auto* line = GameObject::Create("Finish")->AddComponent<game::TaiikuRunTrophyTrigger>();
    line->m_trophy = I(c.trophy);
    // The entry is reported by a direct call, so no collider or physics step is involved.
    line->Enter(body);
    EXPECT_EQ(Cleared(c.trophy), c.clears) << c.name << " " << I(c.trophy);
    // The count also catches a line that clears some trophy other than its own.
    EXPECT_EQ(ClearedCount(), c.clears ? 1 : 0) << c.name;
  }
}

// The same line is crossed three times in an outfit that qualifies, so only the riding state
// differs. The last crossing proves that refused ones do not use the line up.
TEST_F(TrophyCheckTest, RidingOrDrivingOverTheFinishLineClearsNothing) {
  auto* line = GameObject::Create("Finish")->AddComponent<game::TaiikuRunTrophyTrigger>();
  line->m_trophy = I(ID::Jugyou_Taiiku_Marathon);
  sm->DriveModeNow = true;
  line->Enter(body);
  EXPECT_FALSE(Cleared(ID::Jugyou_Taiiku_Marathon)) << "driving";
  sm->DriveModeNow = false;
  auto* segway = GameObject::Create("Segway")->AddComponent<game::SegwayController>();
  segway->RidingCharacter = body;
  line->Enter(body);
  EXPECT_FALSE(Cleared(ID::Jugyou_Taiiku_Marathon)) << "on the segway";
  segway->RidingCharacter = {};
  line->Enter(body);
  EXPECT_TRUE(Cleared(ID::Jugyou_Taiiku_Marathon)) << "on foot";
}

TEST_F(TrophyCheckTest, TheRunVolumeWaitsForHalfPastEight) {
  auto* volume = GameObject::Create("TrophyTrigger")->AddComponent<game::TrophyTrigger>();
  volume->m_trophy = I(ID::Jugyou_Taiiku_Marathon);
  // One second before the limit: 8 * 3600 + 30 * 60 = 30600 seconds is 08:30:00, and that second
  // itself already counts.
  sm->GameTime = 30599;
  volume->Enter(body);
  EXPECT_FALSE(Cleared(ID::Jugyou_Taiiku_Marathon));
  sm->GameTime = 30600;
  body->name = "Boku(Player";
  volume->Enter(body);
  EXPECT_FALSE(Cleared(ID::Jugyou_Taiiku_Marathon)) << "not in sports clothes";
  body->name = "Jaji_otoko(Player";
  volume->Enter(body);
  EXPECT_TRUE(Cleared(ID::Jugyou_Taiiku_Marathon));
  // The volume knows only the run and the ballet.
  volume->m_trophy = I(ID::Jugyou_Taiiku_Swim);
  // This outfit earns the swim at the finish line, so the refusal here comes from the volume and
  // not from the clothes.
  body->name = "Girl_SwimSchool(Player";
  volume->Enter(body);
  EXPECT_FALSE(Cleared(ID::Jugyou_Taiiku_Swim));
}

TEST_F(TrophyCheckTest, OnlyASolidColliderOfThePlayedBodyCounts) {
  body->AddComponent<engine::BoxCollider>();
  // The other character wears gym clothes by name but has a different tag and is not the manager's
  // played character. The sensor does have the Player tag, but its collider is a trigger.
  GameObject* npc = GameObject::Create("Girl_Gym(Clone)");
  npc->SetTag("Character 1");
  auto* npcBox = npc->AddComponent<engine::BoxCollider>();
  GameObject* sensor = GameObject::Create("Sensor");
  sensor->SetTag("Player");
  auto* sensorBox = sensor->AddComponent<engine::BoxCollider>();
  sensorBox->SetIsTrigger(true);
  EXPECT_EQ(game::TrophyTrigger::PlayerBodyOf(body->GetComponent<engine::BoxCollider>()), body);
  EXPECT_EQ(game::TrophyTrigger::PlayerBodyOf(npcBox), nullptr);
  EXPECT_EQ(game::TrophyTrigger::PlayerBodyOf(sensorBox), nullptr);
  EXPECT_EQ(game::TrophyTrigger::PlayerBodyOf(nullptr), nullptr);
}

TEST_F(TrophyCheckTest, TheParkRidesAreClearedInsideTheirBoxesOnlyWhileSeated) {
  struct Case {
    float x, z;
    ID trophy;  // None: nothing
  };
  // The bounds themselves lie outside: x = -120 clears nothing where -110 clears the coffee cup.
  // In the same way z = -60 is inside the teddy box and -46 is outside it.
  const Case cases[] = {
      {-110, -150, ID::Yuenchi_CoffeeCup}, {-120, -150, ID::None},  // on the bound
      {-140, -100, ID::Yuenchi_Kanransya}, {-200, -100, ID::Yuenchi_SwanBoat},
      {-200, -185, ID::Yuenchi_FreeFall},  {-100, -60, ID::Yuenchi_Teddy},
      {-100, -46, ID::None},               {0, 0, ID::None},
  };
  for (const Case& c : cases) {
    trophies->trophys = game::TrophyList::Fallback();
    At(c.x, c.z);
    // Each place is checked standing first, then seated. The first call must leave the list
    // untouched, so the clear can only come from the sitting flag.
    game::Sit::isCharacterSitting = false;
    trophies->SitAreaCheckAll(nullptr);
    EXPECT_EQ(ClearedCount(), 0) << "not seated, no seat: " << c.x << "," << c.z;
    game::Sit::isCharacterSitting = true;
    trophies->SitAreaCheckAll(nullptr);
    if (c.trophy == ID::None) {
      EXPECT_EQ(ClearedCount(), 0) << c.x << "," << c.z;
    } else {
      EXPECT_TRUE(Cleared(c.trophy)) << c.x << "," << c.z;
      EXPECT_EQ(ClearedCount(), 1) << c.x << "," << c.z;
    }
  }
}

TEST_F(TrophyCheckTest, TortureSeatsAreClearedByTheirExactNames) {
  struct Case {
    const char* seat;
    ID trophy;
  };
  const Case cases[] = {{"GoumonDenkiIsu", ID::GoumonDenkiIsu},
                        {"GoumonHarituke", ID::GoumonHarituke},
                        {"GoumonKousoku", ID::GoumonKousoku},
                        {"GoumonSankakuMokuba", ID::GoumonSankakuMokuba},
                        {"GoumonKousoku2", ID::None},
                        {"ClassroomChair_3", ID::None}};
  // Far away from the park boxes, so that only the seat can clear something. The sitting flag
  // stays false here; being handed the seat is enough.
  At(500, 500);
  for (const Case& c : cases) {
    trophies->trophys = game::TrophyList::Fallback();
    auto* seat = GameObject::Create(c.seat)->AddComponent<game::SitObject>();
    trophies->SitAreaCheckAll(seat);
    EXPECT_EQ(ClearedCount(), c.trophy == ID::None ? 0 : 1) << c.seat;
    if (c.trophy != ID::None) EXPECT_TRUE(Cleared(c.trophy)) << c.seat;
  }
}

TEST_F(TrophyCheckTest, ALessonCountsWhenItsTeacherTeachesOnThePlayersFloorInSight) {
  auto* roster = GameObject::Create("StudentManager")->AddComponent<game::StudentManager>();
  GameObject* teacher = GameObject::Create("Teacher_Kokugo");
  auto* ai = teacher->AddComponent<game::CharacterAI>();
  GameObject* mesh = GameObject::Create("Mesh");
  mesh->transform()->SetParent(teacher->transform(), false);
  // Visibility is set on a child mesh and not on the teacher, so the check has to find it below
  // the teacher object.
  auto* seen = mesh->AddComponent<game::IsRendered>();
  roster->Teacher_Kokugo = teacher;
  Step(1);
  sm->m_CharaPlace = SystemManager::PlaceID::SchoolIn;
  sm->My = 4;
  game::Sit::isCharacterSitting = true;
  struct Case {
    float y;
    bool seen;
    const char* title;
    bool clears;
  };
  // The player's height is 4. A teacher at 5 or 2.5 is 1 or 1.5 away and counts as on the same
  // floor, one at 6.5 is 2.5 away and does not. The title may be Teacher or Teach, but not
  // Student.
  const Case cases[] = {{5, true, "Teacher", true},  {6.5f, true, "Teacher", false}, {5, false, "Teacher", false},
                        {5, true, "Student", false}, {2.5f, true, "Teach", true}};
  for (const Case& c : cases) {
    trophies->trophys = game::TrophyList::Fallback();
    teacher->transform()->SetPosition({30, c.y, 95});
    seen->isRendered = c.seen;
    ai->AItitle = c.title;
    trophies->SitAreaCheckAll(nullptr);
    EXPECT_EQ(Cleared(ID::Jugyou_Kokugo), c.clears) << c.y << " " << c.seen << " " << c.title;
  }
  // Outside the school building the teacher does not count.
  trophies->trophys = game::TrophyList::Fallback();
  // These are the values of the first case, which cleared the lesson, so the place is the only
  // difference left.
  teacher->transform()->SetPosition({30, 5, 95});
  seen->isRendered = true;
  ai->AItitle = "Teacher";
  sm->m_CharaPlace = SystemManager::PlaceID::SchoolOut;
  trophies->SitAreaCheckAll(nullptr);
  EXPECT_FALSE(Cleared(ID::Jugyou_Kokugo));
}

// The real town: the player walks into the volumes placed by the town data.
class TownTrophyVolumesTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  TrophyManager* trophies = nullptr;

  // Content, player bodies and the runtime initializer are set up before the scene is loaded, and
  // the managers are fetched only after it. A failed assert here keeps googletest from running the
  // test body, which uses both pointers unchecked.
  void SetUp() override {
    EngineTest::SetUp();
    // The tests place the player directly and need no navigation mesh, so the town is loaded
    // without building one. The setting is static, hence the switch back in TearDown.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    content::RegisterPlayerBodies();
    game::RuntimeInitializer::InitializeBeforeSceneLoad();
    engine::SceneManager::LoadSceneNow("quillworld");
    sm = SystemManager::Instance.get();
    trophies = TrophyManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    ASSERT_NE(trophies, nullptr);
    Step(3);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Puts the played body 0.9 below the volume's position and runs 0.2 s in ten frames, so the
  // physics can report the overlap. The body is read from the manager on each call, because
  // changing clothes may alter it. A failed assert leaves only this helper, not the test that
  // called it.
  void WalkInto(const char* volume) {
    GameObject* v = GameObject::Find(volume);
    ASSERT_NE(v, nullptr) << volume;
    sm->m_Character->transform()->SetPosition(v->transform()->position() + Vector3(0, -0.9f, 0));
    Step(10, 0.02f);
  }
  // Takes the player out of the volume again, so that the next walk into it is a new entry.
  void WalkAway() {
    sm->m_Character->transform()->SetPosition({110, 0, 250});
    Step(10, 0.02f);
  }
  // Without a banner manager the answer is false, the same as for a hidden banner.
  bool Banner() const {
    auto* b = game::CanvasTrophyMessageManager::Instance.get();
    return b && b->isShowing();
  }
};

TEST_F(TownTrophyVolumesTest, TheTownsVolumesCarryTheirTrophies) {
  struct Case {
    const char* name;
    ID trophy;
    bool run;
  };
  for (const Case& c : {Case{"TaiikuRunTrophyTrigger", ID::Jugyou_Taiiku_Marathon, true},
                        Case{"TrophyTrigger_Marathon", ID::Jugyou_Taiiku_Marathon, false},
                        Case{"TrophyTrigger_Ballet", ID::Jugyou_Taiiku_Ballet, false}}) {
    GameObject* go = GameObject::Find(c.name);
    ASSERT_NE(go, nullptr) << c.name;
    // The finish line and the other two volumes are different components, so the flag selects
    // which type to look for.
    if (c.run) {
      auto* t = go->GetComponent<game::TaiikuRunTrophyTrigger>();
      ASSERT_NE(t, nullptr) << c.name;
      EXPECT_EQ(t->m_trophy, I(c.trophy));
    } else {
      auto* t = go->GetComponent<game::TrophyTrigger>();
      ASSERT_NE(t, nullptr) << c.name;
      EXPECT_EQ(t->m_trophy, I(c.trophy));
    }
  }
}

TEST_F(TownTrophyVolumesTest, InGymClothesTheFinishLineClearsTheRunWithItsBanner) {
  // The own clothes cross the line for nothing.
  WalkInto("TaiikuRunTrophyTrigger");
  EXPECT_FALSE(trophies->MissionCheck(I(ID::Jugyou_Taiiku_Marathon)));
  EXPECT_FALSE(Banner());
  WalkAway();
  // Changed in the clothes shop's cubicle, then to the finish line.
  WalkInto(content::kChangingRoom);
  // Without this stop, a failed change of clothes would show up further down as a fault of the
  // finish line.
  ASSERT_NE(sm->m_Character->name.find("Gym"), std::string::npos) << sm->m_Character->name;
  WalkAway();
  WalkInto("TaiikuRunTrophyTrigger");
  EXPECT_TRUE(trophies->MissionCheck(I(ID::Jugyou_Taiiku_Marathon)));
  EXPECT_TRUE(Banner());
}

TEST_F(TownTrophyVolumesTest, TheTracksRunVolumeCountsFromHalfPastEight) {
  WalkInto(content::kChangingRoom);
  ASSERT_NE(sm->m_Character->name.find("Gym"), std::string::npos) << sm->m_Character->name;
  WalkAway();
  // 28800 seconds, below the limit of 30600; the 9 * 3600 = 32400 used later is above it. The
  // outfit already fits, so the hour decides.
  sm->GameTime = 8 * 3600;
  WalkInto("TrophyTrigger_Marathon");
  EXPECT_FALSE(trophies->MissionCheck(I(ID::Jugyou_Taiiku_Marathon))) << "08:00 is before the lesson";
  WalkAway();
  sm->GameTime = 9 * 3600;
  WalkInto("TrophyTrigger_Marathon");
  EXPECT_TRUE(trophies->MissionCheck(I(ID::Jugyou_Taiiku_Marathon)));
  EXPECT_TRUE(Banner());
}

}  // namespace
