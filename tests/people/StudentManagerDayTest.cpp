// The roster's day: lists built from the class sets with the walk to school,
// restarts after a wake-up, and the wake-up queue itself.
#include <gtest/gtest.h>

#include "characters/CharacterRespawner.h"
#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Set.h"
#include "people/CharacterAI_Time.h"
#include "people/ChatEvent.h"
#include "people/StudentManager.h"
#include "tests/support/Support.h"

using game::CharacterAI;
using game::CharacterAI_Set;
using game::CharacterAI_Time;
using game::CharacterStatus;
using game::StudentManager;
using game::SystemManager;
using engine::GameObject;
using Times = CharacterAI_Time::Times;

namespace {

// Clock times are in seconds since midnight: 7 * kHour is 25200, which is 07:00.
constexpr float kHour = 3600.0f;

class StudentDayTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  StudentManager* roster = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    // The system manager is created before the roster, and its flags are set before the frame in
    // which the roster starts.
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    sm->isLowMemory = true;  // no class starts by itself here
    // The town's clock stands still, so GameTime changes only where a test writes it.
    sm->GameTimeSpeed = 0;
    // The weekday is the index into the set arrays: 1 picks the Monday sets, 0 the Sunday ones.
    sm->week = 1;
    roster = GameObject::Create("StudentManager")->AddComponent<StudentManager>();
    Step(1);
  }
  // A set of one block per (title, begin hour, end hour).
  CharacterAI_Set* Set(const std::string& name, std::vector<std::tuple<std::string, int, int>> blocks) {
    // Every block gets a template body of its own with a single Idle entry. The title is what the
    // tests later recognise the entry by; the hours belong to the block, not to the entry.
    auto* set = GameObject::Create(name)->AddComponent<CharacterAI_Set>();
    for (auto& [title, b, e] : blocks) {
      auto* tmpl = GameObject::Create("Tmpl_" + title)->AddComponent<CharacterAI_Time>();
      auto entry = std::make_shared<CharacterAI_Time::NextMove>();
      entry->title = title;
      entry->MoveMode = CharacterAI::MoveMode::Idle;
      tmpl->SetNextMove(std::make_shared<CharacterAI_Time::NextMoveList>(CharacterAI_Time::NextMoveList{entry}));
      CharacterAI_Set::CharacterAI_TimeExt block;
      block.BeginTimeE = std::make_shared<Times>(b, 0, 0);
      block.EndTimeE = std::make_shared<Times>(e, 0, 0);
      block.AItime = tmpl;
      set->AItime.push_back(block);
    }
    return set;
  }
  // classRoom is written as grade and room, so 11 is class 1-1. Pass respawner = false for a body
  // that the wake-up queue has to refuse.
  GameObject* Student(int id, int classRoom, bool respawner = true) {
    GameObject* go = GameObject::Create("Student" + std::to_string(id));
    auto* st = go->AddComponent<CharacterStatus>();
    st->ID = id;
    st->ClassRoom = classRoom;
    go->AddComponent<CharacterAI>();
    go->AddComponent<CharacterAI_Time>();
    if (respawner) go->AddComponent<game::CharacterRespawner>();
    return go;
  }
  // The order is kept, since several tests check that the walk to school comes before the lessons.
  std::vector<std::string> Titles(GameObject* body) {
    std::vector<std::string> out;
    auto* runner = body->GetComponent<CharacterAI_Time>();
    for (int i = 0; i < runner->GetNextMoveCnt(); ++i) out.push_back(runner->GetAITitle(i));
    return out;
  }
  static std::pair<float, float> Window(GameObject* body, int i) {
    // The -1 values stay visible if Window leaves its outputs alone. The index is not checked, so
    // the list must exist and be longer than i.
    float b = -1, e = -1;
    (*body->GetComponent<CharacterAI_Time>()->GetNextMove())[static_cast<size_t>(i)]->Window(b, e);
    return {b, e};
  }
};

// Students 33 to 48 belong to class 2-1, so both ends of that range find its set, while 32 is
// still in 1-2. 0 and 97 lie outside the six classes.
TEST_F(StudentDayTest, TodaysSetsByClassAndClub) {
  roster->AISet2_1[1] = Set("AISet2_1_Mon", {{"Math", 9, 10}});
  roster->AISet2_1[0] = Set("AISet2_1_Sun", {{"Rest", 9, 10}});
  roster->AISet_Club_Swim = Set("AISet_Club_Swim", {{"Swim", 16, 18}});
  roster->AISet_AfterSchool_GotoHome = Set("AISet_AfterSchool_GotoHome", {{"Home", 16, 18}});
  // A null list and an empty list both read as none, so the checks below do not tell the two
  // apart.
  auto title = [](const StudentManager::List& l) { return l && !l->empty() ? (*l)[0]->title : std::string("none"); };
  EXPECT_EQ(title(roster->GetAI_School(33)), "Math");
  EXPECT_EQ(title(roster->GetAI_School(48)), "Math");
  EXPECT_EQ(title(roster->GetAI_School(32)), "none");  // class 1-2 has no set
  EXPECT_EQ(title(roster->GetAI_School(0)), "none");
  EXPECT_EQ(title(roster->GetAI_School(97)), "none");
  sm->week = 0;
  EXPECT_EQ(title(roster->GetAI_School(40)), "Rest");
  using Club = CharacterStatus::Club;
  EXPECT_EQ(title(roster->GetAI_Club(Club::Swim)), "Swim");
  // Members of no club, and of these two clubs, get the way home. The Book club below gets nothing
  // instead, so the way home is not a general fallback.
  for (Club c : {Club::None, Club::Soccer, Club::Kendo}) EXPECT_EQ(title(roster->GetAI_Club(c)), "Home");
  EXPECT_EQ(title(roster->GetAI_Club(Club::Book)), "none");  // a club without its set
  EXPECT_EQ(roster->GetStudentsObj(2, 1), &roster->Students2_1);
  EXPECT_EQ(roster->GetStudentsObj(3, 2), &roster->Students3_2);
  // There is no fourth grade and, in the line below, no third room; both give null and not a
  // neighbouring class.
  EXPECT_EQ(roster->GetStudentsObj(4, 1), nullptr);
  EXPECT_EQ(roster->GetStudentsObj(1, 3), nullptr);
}

TEST_F(StudentDayTest, ClassStartPutsTheWalkToSchoolFirst) {
  // Cleared only now: the roster already started under low memory in SetUp, so the class start
  // called below is the only one under way.
  sm->isLowMemory = false;
  roster->AISet1_1[1] = Set("AISet1_1_Mon", {{"Homeroom", 8, 9}, {"Lesson", 9, 10}});
  GameObject* walker = Student(1, 11);
  GameObject* stayer = Student(2, 11);
  // Only the walker carries a way to school; the stayer shows the same class day without it.
  walker->AddComponent<game::GotoSchoolAIset>()->GotoSchoolAI = Set("AISet_GotoSchool_House_1", {{"Walk", 7, 8}});
  Step(1);  // the brains start while the bodies stand in the scene
  // Both sleep, so an active body afterwards was woken by the class start.
  walker->SetActive(false);
  stayer->SetActive(false);
  roster->Students1_1 = {walker, stayer};
  roster->SetAI1_1();
  // Students are started one after the other, so the two need a few tenths of a second.
  RunFor(0.3f);
  EXPECT_TRUE(walker->activeSelf());
  EXPECT_EQ(Titles(walker), (std::vector<std::string>{"Walk", "Homeroom", "Lesson"}));
  EXPECT_EQ(Titles(stayer), (std::vector<std::string>{"Homeroom", "Lesson"}));
  // A class whose slots are all empty starts nobody (its class is its array's, not a student's).
  roster->Students1_2 = {GameObject::Create("Gone"), nullptr};
  engine::Destroy(roster->Students1_2[0].get());
  // The frame lets the destruction take effect, so that the first slot is empty like the second
  // one.
  Step(1);
  roster->SetAI1_2();
  RunFor(0.2f);
  EXPECT_EQ(roster->NowClass, 12);
  // The walk runs from its own start until the first block ends; the brain wakes then.
  EXPECT_EQ(Window(walker, 0), std::make_pair(7 * kHour, 9 * kHour));
  // The brain's wake-up time is the start of the walk, 07:00, and not the 08:00 of the first
  // lesson.
  EXPECT_FLOAT_EQ(walker->GetComponent<CharacterAI>()->WakeupTime, 7 * kHour);
}

// NowClass is the class the roster has reached and only moves the start of the walk; the student's
// own class, 3-1, picks the lessons. The decoy sets for 1-1 and 3-2 would show up in the titles if
// the two were mixed up.
TEST_F(StudentDayTest, RestartRebuildsTheDayFromTheStudentsClass) {
  roster->AISet1_1[1] = Set("AISet1_1_Mon", {{"Homeroom11", 8, 9}});
  roster->AISet3_2[1] = Set("AISet3_2_Mon", {{"Homeroom32", 8, 9}});
  roster->AISet3_1[1] = Set("AISet3_1_Mon", {{"Homeroom31", 8, 9}});
  roster->AISet3_1[0] = Set("AISet3_1_Sun_Yuenchi", {{"Park", 10, 16}});
  GameObject* s = Student(70, 31);
  s->AddComponent<game::GotoSchoolAIset>()->GotoSchoolAI = Set("AISet_GotoSchool_House_2", {{"Walk", 7, 8}});
  s->SetActive(false);
  // For class 11 the walk starts at 7 * 3600 + 20 * 60 = 26400, which is 07:20, and ends at 08:00
  // when the first lesson begins. At a normal class start it lasts to the end of that lesson
  // instead.
  struct Case {
    int nowClass;
    float start;
  } cases[] = {{11, 7 * kHour + 20 * 60}, {12, 6 * kHour + 40 * 60}, {21, 6 * kHour + 30 * 60},
               {22, 6 * kHour + 20 * 60}, {31, 6 * kHour + 10 * 60}, {32, 6 * kHour}};
  for (const Case& c : cases) {
    roster->NowClass = c.nowClass;
    roster->ReStartAI_School(s);
    EXPECT_TRUE(s->activeSelf());
    EXPECT_EQ(Titles(s), (std::vector<std::string>{"Walk", "Homeroom31"})) << c.nowClass;
    // From the start time to the beginning of the class's first block.
    EXPECT_EQ(Window(s, 0), std::make_pair(c.start, 8 * kHour)) << c.nowClass;
  }
  // A park day skips the walk.
  sm->week = 0;
  // With week at 0 the Sunday set is used, and the student's way to school is left out although
  // the component is still there.
  roster->ReStartAI_School(s);
  EXPECT_EQ(Titles(s), (std::vector<std::string>{"Park"}));
}

TEST_F(StudentDayTest, AnUnknownClassIsNotGivenClass32sDay) {
  roster->AISet1_1[1] = Set("AISet1_1_Mon", {{"Homeroom11", 8, 9}});
  roster->AISet3_2[1] = Set("AISet3_2_Mon", {{"Homeroom32", 8, 9}});
  // Created before the restarts, because it has to be listening when the messages are written.
  testing_support::LogCapture log;
  // A bad class record: the class of its number instead.
  GameObject* s = Student(5, 99);
  roster->ReStartAI_School(s);
  // Number 5 falls in the first sixteen, so the student gets the day of class 1-1 in place of the
  // bad record 99.
  EXPECT_EQ(Titles(s), (std::vector<std::string>{"Homeroom11"}));
  EXPECT_TRUE(log.Contains("Student5: no class 99"));
  // No class at all: the list stays as it was.
  GameObject* t = Student(120, 0);
  auto* runner = t->GetComponent<CharacterAI_Time>();
  auto own = std::make_shared<CharacterAI_Time::NextMoveList>();
  runner->SetNextMove(own);
  roster->ReStartAI_School(t);
  // Compares the pointers: the student must keep the very same list, not just another empty one.
  EXPECT_EQ(runner->GetNextMove(), own);
  EXPECT_TRUE(log.Contains("Student120: no class 0"));
}

// The day is settled when the body is queued. At 18:00 its 07:00 has already passed, so day 4
// becomes day 5; at 06:00 it is still to come and the day stays 4.
TEST_F(StudentDayTest, WakeUpComesTheSameDayOrTheNext) {
  roster->AISet1_1[1] = Set("AISet1_1_Mon", {{"Homeroom", 8, 9}});
  GameObject* late = Student(1, 11);
  GameObject* early = Student(2, 11);
  // The early one had seen the player and been hurt before it fell.
  auto* chat = early->AddComponent<game::ChatEvent>();
  chat->str_AisatuBU = "Hi";
  chat->str_Aisatu = "Go away";
  chat->isSaw = chat->isDamaged = chat->isDied = true;
  for (GameObject* b : {late, early}) {
    auto* ai = b->GetComponent<CharacterAI>();
    ai->WakeupTime = 7 * kHour;
    ai->WakeupPos = {3, 0, 4};
  }
  sm->day = 4;
  sm->GameTime = 18 * kHour;
  roster->AddWakeUpObj(late->GetComponent<CharacterAI>());
  late->SetActive(false);
  sm->GameTime = 6 * kHour;
  roster->AddWakeUpObj(early->GetComponent<CharacterAI>());
  early->SetActive(false);
  EXPECT_EQ(late->GetComponent<CharacterAI>()->WakeupDay, 5);
  EXPECT_EQ(early->GetComponent<CharacterAI>()->WakeupDay, 4);
  // Same day after 07:00: only the early one.
  sm->GameTime = 7 * kHour + 60;
  RunFor(0.5f);
  EXPECT_TRUE(early->activeSelf());
  EXPECT_FALSE(late->activeSelf());
  // The body comes back at its WakeupPos, not where it was when it was queued.
  EXPECT_EQ(early->transform()->localPosition(), (engine::Vector3{3, 0, 4}));
  EXPECT_EQ(Titles(early), (std::vector<std::string>{"Homeroom"}));
  EXPECT_EQ(roster->WakeUp.size(), 1u);
  // Its lines start over.
  EXPECT_EQ(chat->str_Aisatu, "Hi");
  // Waking also puts the saved greeting back and clears the three flags; otherwise the student
  // would go on as seen, hurt and dead.
  EXPECT_FALSE(chat->isSaw || chat->isDamaged || chat->isDied);
  // Next day, before 07:00 still waiting; after it back.
  sm->day = 5;
  // The right day alone is not enough: at 06:00 the hour is still missing.
  sm->GameTime = 6 * kHour;
  RunFor(0.5f);
  EXPECT_FALSE(late->activeSelf());
  sm->GameTime = 7 * kHour + 60;
  RunFor(0.5f);
  EXPECT_TRUE(late->activeSelf());
  EXPECT_TRUE(roster->WakeUp.empty());
}

TEST_F(StudentDayTest, TheQueueTakesOneEntryPerTenthOfASecondAndDropsDestroyedBodies) {
  sm->GameTime = 6 * kHour;
  std::vector<GameObject*> bodies;
  // These numbers lie above 96 and the class is 0, so no timetable is involved and only the queue
  // is tested.
  for (int id : {130, 131, 132}) {
    GameObject* b = Student(id, 0);
    b->GetComponent<CharacterAI>()->WakeupTime = 7 * kHour;
    roster->AddWakeUpObj(b->GetComponent<CharacterAI>());
    b->SetActive(false);
    bodies.push_back(b);
  }
  // A body without a respawner is never queued.
  GameObject* plain = Student(133, 0, false);
  roster->AddWakeUpObj(plain->GetComponent<CharacterAI>());
  EXPECT_EQ(roster->WakeUp.size(), 3u);
  // Destroyed after it was queued, so the queue holds an entry whose body is gone.
  engine::Destroy(bodies[0]);
  Step(1);
  sm->GameTime = 8 * kHour;
  // The destroyed one is dropped; the two others wake in turn, 0.1 s apart.
  int woke[2] = {-1, -1};
  for (int frame = 0; frame < 60; ++frame) {
    Step(1);
    // k + 1 steps over the destroyed body; the first frame in which each of the others is active
    // is noted once.
    for (int k = 0; k < 2; ++k)
      if (woke[k] < 0 && bodies[static_cast<size_t>(k) + 1]->activeSelf()) woke[k] = frame;
  }
  ASSERT_GE(woke[0], 0);
  ASSERT_GE(woke[1], 0);
  // The distance is taken without a sign, because the test does not fix which of the two wakes
  // first.
  EXPECT_GE(std::abs(woke[0] - woke[1]), 5);
  EXPECT_TRUE(roster->WakeUp.empty());
  // The turn counter must be back at 0 once the list is empty, or it would point behind the next
  // entry that is added.
  EXPECT_EQ(roster->count, 0);
  // The turn counter never points past a shrunken list: a new entry is served.
  GameObject* again = Student(134, 0);
  again->GetComponent<CharacterAI>()->WakeupTime = 7 * kHour;
  // Queued at 06:00 for 07:00 the entry belongs to this same day, so moving the clock to 08:00 is
  // enough to make it due.
  sm->day = 0;
  sm->GameTime = 6 * kHour;
  roster->AddWakeUpObj(again->GetComponent<CharacterAI>());
  again->SetActive(false);
  sm->GameTime = 8 * kHour;
  RunFor(0.3f);
  EXPECT_TRUE(again->activeSelf());
}

// Here nothing is queued by hand: the death event does it, provided the brain has its wake-up flag
// set.
TEST_F(StudentDayTest, AFallenStudentComesBackAtItsWakeUpTheNextMorning) {
  roster->AISet1_1[1] = Set("AISet1_1_Mon", {{"Homeroom", 8, 9}});
  GameObject* s = Student(3, 11);
  s->AddComponent<game::ChatEvent>();
  GameObject* plain = Student(4, 11);
  plain->AddComponent<game::ChatEvent>();
  Step(1);
  auto* ai = s->GetComponent<CharacterAI>();
  ai->WakeupON = true;
  ai->WakeupTime = 7 * kHour;
  ai->WakeupPos = {5, 0, 6};
  sm->day = 2;
  sm->GameTime = 15 * kHour;
  // The flag and the event are set off by hand, without a hit and without anyone to blame for it.
  ai->isDied = true;
  s->GetComponent<game::ChatEvent>()->OnDie(nullptr);
  // One without the wake-up flag stays where it fell.
  plain->GetComponent<CharacterAI>()->isDied = true;
  plain->GetComponent<game::ChatEvent>()->OnDie(nullptr);
  ASSERT_EQ(roster->WakeUp.size(), 1u);
  // It fell on day 2 at 15:00, past its 07:00, so it is due on day 3.
  EXPECT_EQ(ai->WakeupDay, 3);
  RunFor(0.5f);
  EXPECT_TRUE(ai->isDied) << "not before its day";
  sm->day = 3;
  sm->GameTime = 7 * kHour + 30;
  RunFor(0.5f);
  EXPECT_FALSE(ai->isDied);
  EXPECT_TRUE(s->activeSelf());
  // Only x and z are compared; the height is left open.
  EXPECT_EQ(s->transform()->position().x, 5);
  EXPECT_EQ(s->transform()->position().z, 6);
  EXPECT_EQ(Titles(s), (std::vector<std::string>{"Homeroom"}));
  EXPECT_TRUE(roster->WakeUp.empty());
}

}  // namespace
