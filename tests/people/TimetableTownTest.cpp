// Timetables on the real town: the library and the platform registry it builds,
// a teacher's lessons at the classroom platforms, and the catch-up after the
// clock is set, which puts every timetabled character where its list says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "characters/SitObject.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/AI_MovePointManager.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Set.h"
#include "people/CharacterAI_Time.h"
#include "people/Timetable.h"
#include "tests/support/Support.h"

using game::CharacterAI;
using game::CharacterAI_Time;
using game::SystemManager;
using game::TimetableLibrary;

namespace {

// One step is a thirtieth of a second, so 30 steps make a second and the 30 * 600 limit of the
// morning test is ten minutes of stepped time.
constexpr float kFrame = 1.0f / 30;

// An empty handle gives an empty string, so a missing point fails a name comparison with a
// readable message instead of being dereferenced.
std::string NameOf(const engine::Handle<engine::Transform>& t) { return t ? t->gameObject()->name : ""; }

// An object of the town by name, in rooms not shown yet too.
engine::GameObject* TownObject(const std::string& name) {
  // The search starts at the root "Town" object and passes true so that inactive children are
  // included. The first match in traversal order wins, and the result is null when there is no
  // town or no such name.
  engine::GameObject* town = engine::GameObject::Find("Town");
  if (!town) return nullptr;
  for (engine::Transform* t : town->GetComponentsInChildren<engine::Transform>(true))
    if (t->gameObject()->name == name) return t->gameObject();
  return nullptr;
}

// Loads the whole town anew for each test, so clock, weekday and bodies changed by one test don't
// reach the next. The two pointers are borrowed from the singletons and not owned here.
class TimetableTownTest : public testing_support::EngineTest {
 protected:
  // The order matters: content is registered before the scene is loaded by name, and the
  // singletons are read only after the scene has stepped and the navigation work is done. A failed
  // ASSERT here makes gtest skip the test body, so tests use sm and lib unchecked.
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(1, kFrame);
    engine::NavMesh::WaitForPendingWork();
    Step(1, kFrame);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    lib = TimetableLibrary::Instance.get();
    ASSERT_NE(lib, nullptr) << "the town builds its timetable library";
  }
  // A body with the weekday sets of `base` as its routine.
  CharacterAI_Time* Body(const std::string& base, int id, const engine::Vector3& at) {
    // `base` serves twice, as the body's name and as the key of its weekday sets. `id` is the
    // character's number, which also indexes the AItimeUpdate flags.
    engine::GameObject* go = content::MakeCharacterBody(base, at, 0, id, 0, engine::Color::gray(), "Character 1");
    auto* t = go->GetComponent<CharacterAI_Time>();
    EXPECT_NE(t, nullptr);
    t->ApplyWeekSets(lib->WeekSets(base));
    return t;
  }
  SystemManager* sm = nullptr;
  TimetableLibrary* lib = nullptr;
};

TEST_F(TimetableTownTest, ATeachersLessonsAreHeldAtTheClassroomPlatforms) {
  auto* mp = game::AI_MovePointManager::Instance.get();
  ASSERT_NE(mp, nullptr);
  // The first index is the number before the underscore and the second the one after it:
  // [3].trm[2] must be the platform "3_2".
  EXPECT_EQ(NameOf(mp->KyodanPosC[3].trm[2]), "Schl_KyodanC_3_2");
  EXPECT_EQ(NameOf(mp->KyodanPosRotate[2].trm[1]), "Schl_KyodanRotate_2_1");
  EXPECT_GE(mp->RunawayPoint.size(), 2u);

  // Counted so that the test can't pass on lists that hold no lesson at all; the checks inside the
  // loop would then never run.
  int lessons = 0;
  for (const char* teacher : {"AISet_Sensei_Kokugo", "AISet_Sensei_Sugaku", "AISet_Sensei_Kyoto"})
    for (int w = 1; w <= 5; ++w) {
      game::CharacterAI_Set* set = lib->FindWeek(teacher, w);
      ASSERT_NE(set, nullptr) << teacher << w;
      auto list = set->GetNextMove();
      // A Begin_Teach title doesn't name its room, so the room is remembered from the latest Goto_
      // entry before it. It starts at 0 for each day's set, so a lesson with no such entry before
      // it fails instead of taking another day's room.
      int cls = 0;
      for (const auto& e : *list) {
        // rfind with position 0 is a "starts with" test. The underscore matters: "GotoHome"
        // doesn't match and leaves cls alone.
        if (e->title.rfind("Goto_", 0) == 0) cls = game::CharacterAI_Set::GetClassRoomNum(e->title);
        if (e->title != "Begin_Teach") continue;
        ++lessons;
        ASSERT_NE(cls, 0) << teacher << w;
        // The class number holds two digits: 23 gives 23 / 10 = 2 and 23 % 10 = 3, so "2_3".
        const std::string room = std::to_string(cls / 10) + "_" + std::to_string(cls % 10);
        EXPECT_EQ(NameOf(e->Agent_Target), "Schl_KyodanC_" + room);
        EXPECT_EQ(NameOf(e->nextTarget), "Schl_KyodanRotate_" + room);
        // Fatal on purpose, as the next lines index points 0 and 2.
        ASSERT_EQ(e->PatrolPoint->size(), 3u);
        EXPECT_EQ(NameOf((*e->PatrolPoint)[0]), "Schl_KyodanL_" + room);
        EXPECT_EQ(NameOf((*e->PatrolPoint)[2]), "Schl_KyodanR_" + room);
      }
    }
  EXPECT_GT(lessons, 20);
}

TEST_F(TimetableTownTest, SettingTheClockPutsEveryTimetabledCharacterWhereItsListSays) {
  sm->week = 1;  // Monday
  struct Case {
    const char* base;
    int id;
    const char* at1200;  // the entry running at noon
  } cases[] = {
      {"AISet_Sensei_Kokugo", 140, "Office_Syokuinshitsu"},
      {"AISet_Clerk_Cafe", 141, "Shop_Cafe"},
      {"AISet_Police_0", 142, "Kouban_Stand"},
      {"AISet_Police_1", 143, "Patrol_Town"},
      {"AISet_Town_Walker", 144, "AtHome"},
      {"AISet1_1", 146, "Sit_Lesson_Tosyo"},
  };
  std::vector<CharacterAI_Time*> bodies;
  // The last digit of the id spreads the bodies along x, 140 at 100 and 146 at 106, so no two
  // start on the same spot. The order of `bodies` follows `cases`, which the noon check relies on.
  for (const Case& c : cases) bodies.push_back(Body(c.base, c.id, {100.0f + static_cast<float>(c.id % 10), 0.1f, 10}));
  Step(2, kFrame);

  for (const char* hhmm : {"12:00", "16:30"}) {
    // stoi stops at the colon, so "16:30" gives 16, and substr(3) leaves "30" for the minutes.
    const int h = std::stoi(hhmm), m = std::stoi(std::string(hhmm).substr(3));
    // GameTime counts seconds from midnight: 12:00 is 43200 and 16:30 is 59400.
    sm->GameTime = static_cast<float>(h * 3600 + m * 60);
    // The flags go up first and the catch-up then works them off, which is why flag 140 is
    // expected down right after it.
    sm->AItime_UpdateFlagON();
    CharacterAI_Time::CatchUpAll();
    EXPECT_FALSE(sm->AItimeUpdate[140]) << "the catch-up clears the character's flag";
    Step(60, kFrame);  // 2 s

    // Every character with a list in town, not only the ones made here.
    size_t checked = 0;
    for (CharacterAI_Time* t : engine::FindObjectsOfType<CharacterAI_Time>()) {
      if (!t->m_CharaAI || !t->nextMove || t->nextMove->empty() || !t->m_CharaAI->isActiveAndEnabled()) continue;
      const std::string who = t->gameObject()->name + " at " + hhmm;
      ++checked;
      const CharacterAI_Time::NextMove* e = t->Current();
      ASSERT_NE(e, nullptr) << who << ": an entry runs at every hour";
      float b = 0, en = 0;
      ASSERT_TRUE(e->Window(b, en));
      // The clock runs on during the 60 frames, so an entry may be up to 3 game seconds past its
      // end: one ending at 59400 still passes at 59402.
      EXPECT_TRUE(b <= sm->GameTime && sm->GameTime < en + 3) << who << " runs " << e->title;
      // At a point of its route or walking to one.
      if (e->PatrolPoint && !e->PatrolPoint->empty()) {
        // Distance to the nearest route point, measured on the ground plane so that height doesn't
        // count. If every handle is empty it stays at 1e9, and only a character that is heading
        // somewhere can pass.
        float best = 1e9f;
        for (const auto& p : *e->PatrolPoint)
          if (p) {
            const engine::Vector3 d = p->position() - t->transform()->position();
            best = std::min(best, std::sqrt(d.x * d.x + d.z * d.z));
          }
        const CharacterAI* ai = t->m_CharaAI.get();
        const bool heading = ai->Patrol && ai->Agent_Target;
        EXPECT_TRUE(best < 4.0f || heading) << who << " is " << best << " m from its route (" << e->title << ")";
      }
    }
    // Guards against the filter above skipping everything: at least as many characters as were
    // made here must have been checked.
    EXPECT_GE(checked, bodies.size());
    // The entries the made bodies run at noon.
    if (std::string(hhmm) == "12:00")
      for (size_t i = 0; i < bodies.size(); ++i) {
        const CharacterAI_Time::NextMove* e = bodies[i]->Current();
        ASSERT_NE(e, nullptr) << cases[i].base;
        EXPECT_EQ(e->title, cases[i].at1200) << cases[i].base;
        EXPECT_EQ(bodies[i]->CurrentSetName(), TimetableLibrary::WeekSetName(cases[i].base, 1));
      }
  }
}

TEST_F(TimetableTownTest, AMondayMorningTakesAStudentToItsClassroomAndATeacherToTheClassroomItTeaches) {
  sm->week = 1;
  // The player in the school's corridor: the bodies are seen and walk in full.
  if (auto* c = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>()) {
    c->StopMovement();
    c->SetPosition({50, 4.1f, 89.9f});
  }
  CharacterAI_Time* student = Body("AISet1_1", 140, {26.7f, 0.1f, 84});
  auto* st = student->GetComponent<game::CharacterStatus>();
  engine::GameObject* chair = TownObject("ClassroomChair_7");
  ASSERT_NE(chair, nullptr);
  // The seat is given before the clock is set, so that the lesson entry has a chair to lead to;
  // the final distance check measures against this same chair.
  st->MySeat = chair->GetComponent<game::SitObject>();
  ASSERT_TRUE(st->MySeat);
  CharacterAI_Time* teacher = Body("AISet_Sensei_Kokugo", 144, {30, 0.1f, 84});
  Step(2, kFrame);
  // 08:00 is well before the first lesson, so from here the clock runs frame by frame and both
  // have to get to their rooms during it.
  sm->GameTime = 8 * 3600;
  sm->AItime_UpdateFlagON();
  CharacterAI_Time::CatchUpAll();
  // Into the first lesson (08:45-09:35): Kokugo teaches class 2-2 on Mondays.
  for (int f = 0; f < 30 * 600 && sm->GameTime < 9 * 3600 + 30 * 60; ++f) Step(1, kFrame);
  ASSERT_GE(sm->GameTime, 9 * 3600 + 29 * 60);
  ASSERT_NE(student->Current(), nullptr);
  EXPECT_EQ(student->Current()->title, "Sit_Lesson_Class1_1");
  const engine::Vector3 sp = student->transform()->position();
  const engine::Vector3 seat = chair->transform()->position();
  // Squared lengths are compared, 2.25 for 1.5 m. Height counts here, so standing below the seat
  // on another floor fails.
  EXPECT_LT((sp - seat).sqrMagnitude(), 1.5f * 1.5f) << "at its seat: " << sp.x << " " << sp.y << " " << sp.z;
  ASSERT_NE(teacher->Current(), nullptr);
  EXPECT_EQ(teacher->Current()->title, "Begin_Teach");
  const engine::Vector3 tp = teacher->transform()->position();
  // The x and z ranges bound the room and the y check picks the floor: a teacher still at the
  // starting height of 0.1 is 3.9 from 4 and fails.
  EXPECT_TRUE(tp.x > 61.7f && tp.x < 71.7f && tp.z > 91.5f && tp.z < 102.9f && std::abs(tp.y - 4) < 0.6f)
      << "in classroom 2-2: " << tp.x << " " << tp.y << " " << tp.z;
}

TEST_F(TimetableTownTest, TheWeekAsTheTimetablesSayAfterTheClockIsSet) {
  struct Case {
    const char* base;
    int num;
    // Weekdays run from 0 for Sunday through 1 for Monday to 6 for Saturday.
    int week, hour, minute;
    const char* entry;
    const char* near;  // the body is put on this point of its route ("" none)
  } cases[] = {
      {"AISet1_1", 140, 1, 12, 35, "Lunch_Nakaniwa", "MP_Class1_1_Door"},
      {"AISet3_2", 141, 1, 12, 35, "Lunch_Okujou", "MP_Class3_2_Door"},
      {"AISet1_1", 140, 1, 17, 0, "GotoHome", ""},
      {"AISet1_1", 140, 6, 10, 0, "Holiday_Park", "WarpPointPark1"},
      {"AISet3_1", 142, 6, 10, 0, "Sit_Study_Tosyo", "MP_Tosyo_0"},
      {"AISet2_1", 143, 0, 11, 0, "Holiday_Yuhodo", "WarpPointYuhodo"},
      {"AISet_Sensei_Kokugo", 144, 0, 12, 0, "Holiday_Park", "WarpPointPark1"},
      {"AISet_Sensei_TaiikuMan1", 145, 6, 10, 0, "Club_Ground", "ClubPoint_Soccer"},
      {"AISet_Clerk_Cafe", 146, 1, 21, 0, "AtHome", "N_BiruBigGenkan"},
      {"AISet_Clerk_Susiya", 147, 3, 14, 0, "Holiday_Park", "WarpPointPark1"},  // closed on Wednesdays
      {"AISet_Police_0", 120, 1, 14, 0, "Patrol_Town", "Patrol_Keikan_0"},
      {"AISet_Town_Worker", 130, 2, 12, 0, "Stroll_Worker", "WarpPointHarbor"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.base) + " day " + std::to_string(c.week) + " " + std::to_string(c.hour) +
                             ":" + std::to_string(c.minute);
    sm->week = c.week;
    CharacterAI_Time* t = Body(c.base, c.num, {100, 0.1f, 10});
    engine::GameObject* home = TownObject("HomePoint_House_1");
    // Set before the catch-up, because the GotoHome row compares the walking target with this very
    // point.
    t->GetComponent<game::CharacterStatus>()->HomePoint = home->transform();
    Step(1, kFrame);
    sm->GameTime = static_cast<float>(c.hour * 3600 + c.minute * 60);
    sm->AItime_UpdateFlagON();
    CharacterAI_Time::CatchUpAll();
    // Entry and position are checked with no step in between, so a body near its point was placed
    // there by the catch-up and didn't walk from its start at (100, 10).
    ASSERT_NE(t->Current(), nullptr) << what;
    EXPECT_EQ(t->Current()->title, c.entry) << what;
    // An empty string starts with the terminating zero, so rows with "" skip the position check.
    if (*c.near) {
      const engine::Vector3 d = t->transform()->position() - TownObject(c.near)->transform()->position();
      EXPECT_LT(d.x * d.x + d.z * d.z, 2.0f * 2.0f) << what << ": not put on " << c.near;
    }
    Step(30, kFrame);
    const CharacterAI* ai = t->m_CharaAI.get();
    // Sent home (walking there once its brain steps in full).
    if (std::string(c.entry) == "GotoHome")
      EXPECT_TRUE(ai->isMoveMode == CharacterAI::MoveMode::GotoHome || ai->Agent_Target.get() == home->transform())
          << what;
    // Rows reuse numbers, 140 three times, so the body is removed and a frame stepped before the
    // next one is made.
    engine::Destroy(t->gameObject());
    Step(1, kFrame);
  }
}

TEST_F(TimetableTownTest, AFleeingBodyRunsToOneOfTheFirstTwoRefuges) {
  auto* mp = game::AI_MovePointManager::Instance.get();
  ASSERT_NE(mp, nullptr);
  ASSERT_GE(mp->RunawayPoint.size(), 2u);
  // Made directly and not through Body(), so no weekday sets are applied to it.
  engine::GameObject* go = content::MakeCharacterBody("Fleer", {100, 0.1f, 10}, 0, 120, 0, engine::Color::gray(),
                                                      "Character 1");
  auto* ai = go->GetComponent<CharacterAI>();
  Step(2, kFrame);
  ai->RunawayStart();
  Step(3, kFrame);
  EXPECT_EQ(ai->isMoveMode, CharacterAI::MoveMode::Runaway);
  EXPECT_TRUE(ai->RunawayStartFlag);
  const engine::Transform* target = ai->Agent_Target.get();
  // The registry may hold more than two refuges, but only the first two count. Either is accepted,
  // and a null target fails and is reported as "no target".
  EXPECT_TRUE(target && (target == mp->RunawayPoint[0].get() || target == mp->RunawayPoint[1].get()))
      << (target ? target->gameObject()->name : "no target");
  EXPECT_EQ(ai->nextActionMode, CharacterAI::ActionMode::Ducking) << "it ducks on arrival";
}

TEST_F(TimetableTownTest, TheNextDayBringsTheNextWeekdaysSet) {
  sm->week = 5;  // Friday
  CharacterAI_Time* t = Body("AISet_Sensei_Ongaku", 145, {100, 0.1f, 10});
  sm->GameTime = 10 * 3600;
  t->Next(false);
  EXPECT_EQ(t->CurrentSetName(), "AISet_Sensei_Ongaku_Fri");
  // Weekday and day count move together, as at a change of day, before Next is asked again; the
  // set must then change from Fri to Sat on the same body without new sets being applied.
  sm->week = 6;
  sm->day += 1;
  sm->GameTime = 12 * 3600;
  t->Next(false);
  EXPECT_EQ(t->CurrentSetName(), "AISet_Sensei_Ongaku_Sat");
  ASSERT_NE(t->Current(), nullptr);
  EXPECT_EQ(t->Current()->title, "Holiday_Park");
}

}  // namespace
