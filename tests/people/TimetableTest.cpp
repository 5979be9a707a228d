// Timetable records, the weekday-set flattening with the teachers' platform
// rewrite, the move-point registry and the stepping of a list, on a bare brain
// with the test clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/SitObject.h"
#include "people/AI_MovePointManager.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Set.h"
#include "people/CharacterAI_Time.h"
#include "people/Timetable.h"
#include "tests/support/Support.h"

using game::AI_MovePointManager;
using game::CharacterAI;
using game::CharacterAI_Set;
using game::CharacterAI_Time;
using Times = CharacterAI_Time::Times;
using NextMove = CharacterAI_Time::NextMove;
using Mode = CharacterAI::MoveMode;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Seconds since midnight, the unit of both the test clock and Times::Getfloat, so the two can be
// compared directly: At(8, 30) is 30600.
float At(int h, int m, int s = 0) { return static_cast<float>(h * 3600 + m * 60 + s); }

// Gives every test a clock it sets by hand, plus small builders for points, entries, runners,
// templates and blocks. Nothing advances the time, so a test moves s_TestTime and then calls Next
// itself.
class TimetableTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The clock fields are static and outlive a test, so time and day are put back to 0 here;
    // otherwise a test would start at the hour where the previous one stopped.
    CharacterAI_Time::s_UseTestClock = true;
    CharacterAI_Time::s_TestTime = 0;
    CharacterAI_Time::s_TestDay = 0;
  }
  void TearDown() override {
    // Left on, the flag would keep later tests in the same process on a frozen clock.
    CharacterAI_Time::s_UseTestClock = false;
    EngineTest::TearDown();
  }
  Transform* Point(const std::string& name, const Vector3& p = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(p);
    return go->transform();
  }
  // With b left negative the entry has no window at all, which is different from an empty one.
  // When b is given, e must be given too, or the end becomes -1.
  static std::shared_ptr<NextMove> Entry(const std::string& title, float b = -1, float e = -1) {
    auto nm = std::make_shared<NextMove>();
    nm->title = title;
    if (b >= 0) {
      // The whole time goes into the seconds field. That is enough because Getfloat adds up hours,
      // minutes and seconds without limiting any of them; code that reads Hour or Minute would see
      // 0 here.
      nm->BeginTimes = std::make_shared<Times>(0, 0, static_cast<int>(b));
      nm->EndTimes = std::make_shared<Times>(0, 0, static_cast<int>(e));
    }
    return nm;
  }
  // A brain with its runner on a fresh body.
  CharacterAI_Time* Runner(const std::string& name = "Body") {
    GameObject* go = GameObject::Create(name);
    // The brain is put on the same body as the runner, and tests then reach it through the
    // runner's m_CharaAI without linking the two themselves.
    go->AddComponent<CharacterAI>();
    return go->AddComponent<CharacterAI_Time>();
  }
  CharacterAI_Time* Template(const std::string& name, std::vector<std::shared_ptr<NextMove>> entries) {
    // A template is a CharacterAI_Time used as a plain holder of entries. It gets no brain, since
    // nothing steps it.
    auto* t = GameObject::Create(name)->AddComponent<CharacterAI_Time>();
    t->nextMove = std::make_shared<CharacterAI_Time::NextMoveList>(std::move(entries));
    return t;
  }
  // Times come in by value and get fresh shared objects, so two blocks never share a window even
  // when they use the same template. The tests that change a window in place rely on this.
  static CharacterAI_Set::CharacterAI_TimeExt Block(CharacterAI_Time* tmpl, Times b, Times e, bool skip = false) {
    CharacterAI_Set::CharacterAI_TimeExt x;
    x.AItime = tmpl;
    x.BeginTimeE = std::make_shared<Times>(b);
    x.EndTimeE = std::make_shared<Times>(e);
    x.Skip = skip;
    return x;
  }
  static CharacterAI_Time::NextMoveListRef List(std::vector<std::shared_ptr<NextMove>> v) {
    return std::make_shared<CharacterAI_Time::NextMoveList>(std::move(v));
  }
};

TEST_F(TimetableTest, TimesAndWeekdayFlags) {
  EXPECT_EQ(Times(7, 0, 0).Getfloat(), 25200.0f);
  EXPECT_EQ(Times(17, 0, 0).Getfloat(), 61200.0f);
  // Out-of-range fields are summed as they are: 6:59:60 is 21600 + 3540 + 60 = 25200, and 8:-30
  // below is 28800 - 1800 = 27000. GetBeginTimeM depends on this, because it can leave a minute of
  // -1.
  EXPECT_EQ(Times(6, 59, 60).Getfloat(), Times(7, 0, 0).Getfloat());
  EXPECT_EQ(Times(8, -30, 0).Getfloat(), Times(7, 30, 0).Getfloat());
  CharacterAI_Time::Week w;
  // The flags of a fresh Week: index 0, Sunday, is off and the other six are on.
  const bool expected[] = {false, true, true, true, true, true, true};
  for (int d = 0; d < 7; ++d) EXPECT_EQ(w.WeekHit(d), expected[d]) << d;
  // A day outside 0 to 6 is answered with false and does not index past the flags.
  EXPECT_FALSE(w.WeekHit(7));
  EXPECT_FALSE(w.WeekHit(-1));
}

TEST_F(TimetableTest, DeepCopyTakesAllButWindowAndMarksAndCopiesTheRoute) {
  Transform* a = Point("A");
  Transform* b = Point("B");
  NextMove src;
  src.title = "Lunch_Canteen";
  src.Skip = true;
  src.CompliteNext = false;
  src.DontSkip = true;
  // Run state, set here together with the running flag so that the checks below can tell a field
  // left out from one that was false in the source anyway.
  src.Complited = true;
  src.Run_______________________ = true;
  src.StartPoint = a;
  src.Agent_Target = b;
  src.Speed = 1.5f;
  src.Patrol = true;
  src.PatrolPoint = std::make_shared<CharacterAI_Time::PointList>(CharacterAI_Time::PointList{a, b});
  src.Chatstrs = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Hello"});
  src.BeginTimes = std::make_shared<Times>(12, 0, 0);
  src.EndTimes = std::make_shared<Times>(13, 0, 0);
  src.actionMode = CharacterAI::ActionMode::Eat;
  NextMove copy;
  copy.DeepCopy(src);
  EXPECT_EQ(copy.title, "Lunch_Canteen");
  EXPECT_TRUE(copy.Skip);
  EXPECT_FALSE(copy.CompliteNext);
  EXPECT_TRUE(copy.DontSkip);
  EXPECT_EQ(copy.StartPoint.get(), a);
  EXPECT_EQ(copy.Agent_Target.get(), b);
  EXPECT_EQ(copy.Speed, 1.5f);
  EXPECT_EQ(copy.actionMode, CharacterAI::ActionMode::Eat);
  // Not copied: the window and the run state.
  EXPECT_FALSE(copy.BeginTimes);
  EXPECT_FALSE(copy.EndTimes);
  EXPECT_FALSE(copy.Complited);
  EXPECT_FALSE(copy.Run_______________________);
  // A new route array with the same points; the speech lines and weekday flags shared.
  ASSERT_TRUE(copy.PatrolPoint);
  // The array must be a new one because a teacher's set rewrites route points in its copy; with a
  // shared array the rewrite would change the template as well.
  EXPECT_NE(copy.PatrolPoint.get(), src.PatrolPoint.get());
  ASSERT_EQ(copy.PatrolPoint->size(), 2u);
  EXPECT_EQ((*copy.PatrolPoint)[1].get(), b);
  // Shared by pointer, so an edit to the lines through one copy shows in the others.
  EXPECT_EQ(copy.Chatstrs.get(), src.Chatstrs.get());
  EXPECT_EQ(copy.week.get(), src.week.get());
}

TEST_F(TimetableTest, FlatteningStopsAtAMissingTemplateAndCopiesEachBlockApart) {
  CharacterAI_Time* t1 = Template("T1", {Entry("Arrive"), Entry("Homeroom")});
  CharacterAI_Time* t2 = Template("T2", {Entry("Lesson")});
  auto* set = GameObject::Create("AISet1_1_Mon")->AddComponent<CharacterAI_Set>();
  // The third block has no template, and flattening ends there instead of passing over it. T1
  // gives 2 entries and T2 gives 1, hence 3; the two valid blocks after the hole are dropped.
  set->AItime = {Block(t1, {8, 0, 0}, {8, 30, 0}), Block(t2, {8, 30, 0}, {9, 20, 0}),
                 Block(nullptr, {9, 20, 0}, {9, 30, 0}), Block(t2, {9, 30, 0}, {10, 20, 0}),
                 Block(t1, {10, 20, 0}, {11, 0, 0})};
  auto list = set->GetNextMove();
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0]->title, "Arrive");
  EXPECT_EQ((*list)[2]->title, "Lesson");
  // The block's window objects are shared by its entries.
  EXPECT_EQ((*list)[0]->BeginTimes.get(), set->AItime[0].BeginTimeE.get());
  EXPECT_EQ((*list)[1]->EndTimes.get(), set->AItime[0].EndTimeE.get());
  EXPECT_EQ(set->GetBeginTime(1).get(), set->AItime[1].BeginTimeE.get());

  // Two blocks of one template: independent copies; the template itself is untouched.
  set->AItime = {Block(t2, {8, 0, 0}, {9, 0, 0}), Block(t2, {9, 0, 0}, {10, 0, 0})};
  list = set->GetNextMove();
  ASSERT_EQ(list->size(), 2u);
  (*list)[0]->Complited = true;
  // Completion is kept in the entry itself, so if both blocks gave out the same object, finishing
  // the first hour would finish the second.
  EXPECT_FALSE((*list)[1]->Complited);
  EXPECT_FALSE((*t2->nextMove)[0]->Complited);
  EXPECT_NE((*list)[0].get(), (*list)[1].get());
}

TEST_F(TimetableTest, SkipBlocksAndEmptyWindows) {
  CharacterAI_Time* t = Template("T_Classroom", {Entry("Room_Classroom")});
  auto* a = GameObject::Create("SetA")->AddComponent<CharacterAI_Set>();
  auto* b = GameObject::Create("SetB")->AddComponent<CharacterAI_Set>();
  a->AItime = {Block(t, {8, 0, 0}, {9, 0, 0}, true)};
  b->AItime = {Block(t, {8, 0, 0}, {9, 0, 0}, false)};
  // The flag comes from the block and lands on the copied entry, so one template can be skipped in
  // one set and played in another.
  EXPECT_TRUE((*a->GetNextMove())[0]->Skip);
  EXPECT_FALSE((*b->GetNextMove())[0]->Skip);

  // A 00:00-00:00 window: the entry never starts.
  auto* empty = GameObject::Create("SetC")->AddComponent<CharacterAI_Set>();
  // The end of a window is exclusive for starting, so begin equal to end leaves no moment at which
  // the entry can start, not even 0 itself.
  empty->AItime = {Block(t, {0, 0, 0}, {0, 0, 0})};
  CharacterAI_Time* r = Runner();
  r->SetNextMove(empty->GetNextMove());
  for (float now : {0.0f, 1.0f, At(12, 0)}) {
    CharacterAI_Time::s_TestTime = now;
    EXPECT_FALSE(r->Next(false)) << now;
    // NowState is an index into the list, with -1 while no entry has been started.
    EXPECT_EQ(r->NowState, -1);
  }
}

TEST_F(TimetableTest, ClassRoomNumberFromText) {
  struct Case {
    const char* text;
    int num;
  } cases[] = {
      {"Goto_2_1", 21}, {"1_1_Homeroom", 0}, {"Goto_3_1_then_1_2", 12}, {"X3_2", 32},
      {"", 0},          {"Lunch", 0},        {"Goto_1_2_Ongaku", 12},   {"2_2", 0},
  };
  // The result is grade times ten plus class, so "2_1" gives 21, and 0 means none found. A match
  // at the very start of the text does not count, which is why "1_1_Homeroom" and "2_2" give 0.
  // With two classes in one text, "Goto_3_1_then_1_2" gives 12 and not 31.
  for (const Case& c : cases) EXPECT_EQ(CharacterAI_Set::GetClassRoomNum(c.text), c.num) << c.text;
}

// Registers four platform points for each of the six classrooms, 1_1 to 3_2. Tests tell them apart
// by object name, so a wrong mapping shows which room and which kind of point was picked.
class KyodanTest : public TimetableTest {
 protected:
  AI_MovePointManager* mp = nullptr;
  void SetUp() override {
    TimetableTest::SetUp();
    mp = GameObject::Create("AI_MovePointManager")->AddComponent<AI_MovePointManager>();
    for (int g = 1; g <= 3; ++g)
      for (int c = 1; c <= 2; ++c) {
        const std::string cls = std::to_string(g) + "_" + std::to_string(c);
        // Each room gets its own x, 11 to 32, and the four kinds differ in z, so no two registered
        // points coincide.
        const float x = static_cast<float>(g * 10 + c);
        mp->SetKyodan("KyodanPosC", g, c, Point("Schl_KyodanC_" + cls, {x, 0, 0}));
        mp->SetKyodan("KyodanPosL", g, c, Point("Schl_KyodanL_" + cls, {x, 0, 1}));
        mp->SetKyodan("KyodanPosR", g, c, Point("Schl_KyodanR_" + cls, {x, 0, 2}));
        mp->SetKyodan("KyodanPosRotate", g, c, Point("Schl_KyodanRotate_" + cls, {x, 0, 3}));
      }
  }
  // An empty handle becomes "(none)", so a lost point fails the comparison with a readable text
  // instead of dereferencing nothing.
  static std::string Name(const engine::Handle<Transform>& t) { return t ? t->gameObject()->name : "(none)"; }
};

TEST_F(KyodanTest, ReplaceMapsTemplatePointsToTheClassroom) {
  Transform* c = Point("Tmpl_KyodanC");
  Transform* l = Point("Tmpl_KyodanL");
  Transform* r = Point("Tmpl_KyodanR");
  Transform* rot = Point("Tmpl_RotateKyodan");
  Transform* other = Point("Blackboard");
  struct Case {
    Transform* point;
    int num;
    const char* expected;
  } cases[] = {
      {c, 11, "Schl_KyodanC_1_1"},        {l, 22, "Schl_KyodanL_2_2"},   {r, 32, "Schl_KyodanR_3_2"},
      {rot, 31, "Schl_KyodanRotate_3_1"}, {c, 0, "Tmpl_KyodanC"},        {c, 13, "Tmpl_KyodanC"},
      {other, 21, "Blackboard"},          {l, 40, "Tmpl_KyodanL"},
  };
  // The kind of point is read from its name and the room from the number. Numbers without a
  // registered room (0, 13, 40) and a point of another kind, such as the blackboard, give back the
  // point unchanged, not an empty one.
  for (const Case& k : cases)
    EXPECT_EQ(Name(CharacterAI_Set::KyodanReplace(k.point, k.num)), k.expected) << Name(k.point) << " " << k.num;
  // A facing point named with "Kyodan" before "Rotate" reads as a right-hand
  // point: the town's template points put "Rotate" first for that reason.
  EXPECT_EQ(Name(CharacterAI_Set::KyodanReplace(Point("Tmpl_KyodanRotate"), 11)), "Schl_KyodanR_1_1");
  // An empty handle stays empty, so entries that leave some of their points unset can be passed
  // through the same replacement.
  EXPECT_EQ(CharacterAI_Set::KyodanReplace({}, 11).get(), nullptr);
}

TEST_F(KyodanTest, TeacherSetTeachesInTheClassroomItWentTo) {
  Transform* c = Point("Tmpl_KyodanC");
  Transform* r = Point("Tmpl_KyodanR");
  Transform* rot = Point("Tmpl_RotateKyodan");
  Transform* door = Point("Door_3_2");
  // Fills all four places where a platform point can stand: start, target, next target and route.
  // The checks below cover each of them.
  auto teach = [&] {
    auto nm = Entry("Begin_Teach");
    nm->StartPoint = c;
    nm->Agent_Target = r;
    nm->nextTarget = rot;
    nm->PatrolPoint = std::make_shared<CharacterAI_Time::PointList>(CharacterAI_Time::PointList{c, r});
    return nm;
  };
  auto gotoClass = Entry("Goto_3_2");
  gotoClass->Agent_Target = door;
  // Title, target and template name all say 3_2, so this loop does not show which of them is read.
  // The walk case further down separates them.
  CharacterAI_Time* go = Template("TS_Goto_3_2", {gotoClass});
  CharacterAI_Time* lesson = Template("TS_Begin_Teach", {teach()});
  // Both sets use the same two blocks and differ only in name: the rewrite applies to a set whose
  // name contains "Sensei", and the clerk's set keeps the template points.
  for (const char* setName : {"AISet_Sensei_Kokugo_Mon", "AISet_Clerk_Mon"}) {
    auto* set = GameObject::Create(setName)->AddComponent<CharacterAI_Set>();
    set->AItime = {Block(go, {8, 40, 0}, {8, 45, 0}), Block(lesson, {8, 45, 0}, {9, 30, 0})};
    auto list = set->GetNextMove();
    ASSERT_EQ(list->size(), 2u);
    const NextMove& t = *(*list)[1];
    const bool teacher = std::string(setName).find("Sensei") != std::string::npos;
    EXPECT_EQ(Name(t.StartPoint), teacher ? "Schl_KyodanC_3_2" : "Tmpl_KyodanC") << setName;
    EXPECT_EQ(Name(t.Agent_Target), teacher ? "Schl_KyodanR_3_2" : "Tmpl_KyodanR");
    EXPECT_EQ(Name(t.nextTarget), teacher ? "Schl_KyodanRotate_3_2" : "Tmpl_RotateKyodan");
    ASSERT_EQ(t.PatrolPoint->size(), 2u);
    EXPECT_EQ(Name((*t.PatrolPoint)[0]), teacher ? "Schl_KyodanC_3_2" : "Tmpl_KyodanC");
    // The template's own entry keeps its template points.
    EXPECT_EQ(Name((*lesson->nextMove)[0]->StartPoint), "Tmpl_KyodanC");
  }

  // The class comes from the previous block's template name when the previous
  // entry has no route of two points ("Goto_" without a class word gives 0).
  CharacterAI_Time* walk = Template("TS_Walk_2_1", {Entry("Goto_Corridor")});
  auto* set = GameObject::Create("AISet_Sensei_Rika_Tue")->AddComponent<CharacterAI_Set>();
  set->AItime = {Block(walk, {9, 40, 0}, {9, 45, 0}), Block(lesson, {9, 45, 0}, {10, 30, 0})};
  EXPECT_EQ(Name((*set->GetNextMove())[1]->StartPoint), "Schl_KyodanC_2_1");

  // "Begin_Teach" first in a list: nothing before it names a class; nothing is replaced.
  auto* first = GameObject::Create("AISet_Sensei_First")->AddComponent<CharacterAI_Set>();
  // With no earlier block there is no class number to find, and the replacement leaves the points
  // as they are instead of guessing a room.
  first->AItime = {Block(lesson, {8, 0, 0}, {9, 0, 0})};
  auto fl = first->GetNextMove();
  ASSERT_EQ(fl->size(), 1u);
  EXPECT_EQ(Name((*fl)[0]->StartPoint), "Tmpl_KyodanC");
}

TEST_F(KyodanTest, ChainsLinkAndWayPointSearch) {
  // Every point is a new object, so chains that meet, such as the first and third at (5, 0, 0),
  // share a position but no transform. Matching therefore goes by position.
  auto chain = [&](std::vector<Vector3> ps) {
    AI_MovePointManager::MovePoints m;
    for (const Vector3& p : ps) m.MovePoint.emplace_back(Point("MP", p));
    mp->m_movePoints.push_back(m);
  };
  chain({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}});  // begins at 0, ends at 5
  chain({{7, 0, 0}, {9, 0, 0}});             // ends at 9
  chain({{5, 0, 0}, {9, 0, 0}});             // ends at 9 too
  // Fills one Pointlink entry per chain, with the chain's last position at index 1, so it runs
  // once the chains are in place.
  mp->LinkChains();
  ASSERT_EQ(mp->Pointlink.size(), 3u);
  EXPECT_EQ(mp->Pointlink[0][1], Vector3(5, 0, 0));
  // The search does not join chains into a path. It returns the chain that begins at the first
  // position, then the first chain in list order that ends at the second: here 0 to 5 and 7 to 9,
  // though 5 to 9 would connect.
  auto way = mp->SearchWayPoint({0, 0, 0}, {9, 0, 0});
  ASSERT_EQ(way.size(), 2u);
  EXPECT_EQ(way[1].size(), 2u);  // the first chain that ends at 9
  EXPECT_EQ(way[1][0]->position(), Vector3(7, 0, 0));
  // A chain that begins at begin and ends at end is added twice.
  way = mp->SearchWayPoint({0, 0, 0}, {5, 0, 0});
  ASSERT_EQ(way.size(), 2u);
  EXPECT_EQ(way[0].size(), 3u);
  EXPECT_EQ(way[1].size(), 3u);
  EXPECT_TRUE(mp->SearchWayPoint({3, 3, 3}, {4, 4, 4}).empty());
  // Each end is looked up on its own, so an unknown begin still gives the one chain that ends at
  // 9, while two unknown ends give nothing.
  EXPECT_EQ(mp->SearchWayPoint({3, 3, 3}, {9, 0, 0}).size(), 1u);
}

TEST_F(KyodanTest, AFleeingBodyTakesTheFartherRefugeWhenTheChosenOneIsNear) {
  // With no refuge registered the answer is null, which a caller has to expect.
  EXPECT_EQ(mp->PickRefuge({0, 0, 0}, true), nullptr);
  Transform* a = Point("Refuge_A", {0, 0, 0});
  mp->RunawayPoint.emplace_back(a);
  // With a single refuge there is nothing to swap to, so it is returned for either value of the
  // flag.
  EXPECT_EQ(mp->PickRefuge({100, 0, 0}, false), a) << "one refuge: that one";
  Transform* b = Point("Refuge_B", {50, 0, 0});
  mp->RunawayPoint.emplace_back(b);
  struct Case {
    Vector3 from;
    // True proposes the first refuge and false the second. The proposal is dropped for the other
    // one when the body is too near it.
    bool first;
    Transform* expected;
  } cases[] = {
      {{20, 0, 0}, true, a}, {{20, 0, 0}, false, b},
      {{4, 0, 0}, true, b},      // 16 < 20 from the first: the other one
      {{50, 0, 4.4f}, false, a},  // 19.4 from the second
      {{50, 0, 4.5f}, false, b},  // 20.25: far enough
  };
  // Distances are compared squared, against 20, which is about 4.47 units. That is why 4.4 from
  // the second refuge (19.36) sends the body to the first, while 4.5 (20.25) keeps the second.
  for (const Case& c : cases) EXPECT_EQ(mp->PickRefuge(c.from, c.first), c.expected) << c.from.x << " " << c.from.z;
}

TEST_F(TimetableTest, BlockBeginTimeOneSecondEarlierInPlace) {
  CharacterAI_Time* t = Template("T", {Entry("A")});
  auto* set = GameObject::Create("S")->AddComponent<CharacterAI_Set>();
  set->AItime = {Block(t, {8, 0, 0}, {9, 0, 0}), Block(t, {9, 0, 30}, {10, 0, 0})};
  // The block's own Times object is changed, so each call takes off another second; calling it
  // twice on one block would give 7:59:58. Here 28800 becomes 28800 - 60 + 59 = 28799.
  EXPECT_EQ(set->GetBeginTimeM(0)->Getfloat(), At(8, 0) - 1);
  EXPECT_EQ(set->AItime[0].BeginTimeE->Minute, -1);  // 8:-1:59: the hour is never touched
  EXPECT_EQ(set->AItime[0].BeginTimeE->Second, 59);
  // With seconds above 0 there is nothing to borrow: 9:00:30 becomes 9:00:29 and the minute stays.
  EXPECT_EQ(set->GetBeginTimeM(1)->Getfloat(), At(9, 0, 29));
  // An index past the last block gives null instead of reading out of range.
  EXPECT_EQ(set->GetBeginTimeM(5), nullptr);
  EXPECT_EQ(set->GetEndTime(1).get(), set->AItime[1].EndTimeE.get());
}

TEST_F(TimetableTest, AMissingSetIsLoggedOnceAndTheBodyWaits) {
  game::TimetableData data;
  ASSERT_TRUE(game::TimetableData::Parse(
      R"({"templates": {"T": [{"title": "Walk"}]}, "sets": {"AISet_Town_A_Mon": {"blocks": [{"begin": "08:00", "end": "09:00", "template": "T"}]}}})",
      "people/t.json", nullptr, data));
  // Build makes the object that carries the library and also sets the static Instance, which the
  // next check compares with the component on the returned root.
  GameObject* root = game::TimetableLibrary::Build(data, nullptr, {});
  auto* lib = root->GetComponent<game::TimetableLibrary>();
  ASSERT_EQ(game::TimetableLibrary::Instance.get(), lib);
  ASSERT_NE(lib->FindWeek("AISet_Town_A", 1), nullptr);
  // Has to exist before the first Find, since the message is written then and not repeated.
  testing_support::LogCapture log;
  EXPECT_EQ(lib->Find("AISet_Town_B_Mon"), nullptr);
  EXPECT_EQ(lib->Find("AISet_Town_B_Mon"), nullptr);
  // Two lookups, one message: the library remembers a name it has already reported, so bodies
  // asking again do not flood the log.
  EXPECT_EQ(log.Count("AISet_Town_B_Mon"), 1);
  CharacterAI_Time* r = Runner();
  // Set before ApplyWeekSets, which picks the set for the current day.
  CharacterAI_Time::s_TestDay = 1;  // a Monday
  r->ApplyWeekSets(lib->WeekSets("AISet_Town_B"));
  // A position away from the origin, so that a body reset to zero by a step without a list would
  // be noticed.
  r->transform()->SetPosition({3, 0, 3});
  CharacterAI_Time::s_TestTime = At(8, 30);
  EXPECT_FALSE(r->Next(true));
  EXPECT_EQ(r->transform()->position(), Vector3(3, 0, 3));
  r->ApplyWeekSets(lib->WeekSets("AISet_Town_A"));
  EXPECT_FALSE(r->Next(true));  // the first catch-up of a fresh list
  EXPECT_EQ(r->m_CharaAI->AItitle, "Walk");
  EXPECT_EQ(r->CurrentSetName(), "AISet_Town_A_Mon");
}

TEST_F(TimetableTest, CopyCompletedAndResetState) {
  CharacterAI_Time* r = Runner();
  auto own = List({Entry("A", 0, 10), Entry("B", 10, 20)});
  // SkipFromSet marks a Skip that belongs to the set, as opposed to one added while running.
  // ResetState uses it further down to decide which Skip flags to clear.
  own->at(1)->Skip = own->at(1)->SkipFromSet = true;
  r->SetNextMove(own);
  auto longer = List({Entry("A", 0, 10), Entry("B", 10, 20), Entry("C", 20, 30)});
  for (auto& e : *longer) e->Complited = true;
  r->CopyCompleted(longer);  // longer than the own list: the extra entry is left out
  EXPECT_TRUE(own->at(0)->Complited && own->at(1)->Complited);
  auto shorter = List({Entry("A", 0, 10)});
  // Marks are copied by index up to the shorter length, false ones included: A goes back to not
  // complete, while B, beyond the end of the shorter list, keeps its mark.
  r->CopyCompleted(shorter);
  EXPECT_FALSE(own->at(0)->Complited);
  EXPECT_TRUE(own->at(1)->Complited);
  r->NowState = 1;
  // A's SkipFromSet is still false, so ResetState clears this flag, whereas B's flag survives.
  own->at(0)->Skip = true;  // abandoned by a catch-up
  r->ResetState();
  EXPECT_EQ(r->NowState, -1);
  EXPECT_FALSE(own->at(0)->Complited || own->at(1)->Complited);
  EXPECT_FALSE(own->at(0)->Skip);
  EXPECT_TRUE(own->at(1)->Skip);  // a room-name entry of its set stays one
}

TEST_F(TimetableTest, ListOperationsShareAndJoin) {
  CharacterAI_Time* a = Runner("A");
  CharacterAI_Time* b = Runner("B");
  auto list = List({Entry("X", 0, 10)});
  a->SetNextMove(list);
  b->SetNextMove(list);
  // SetComplete marks the entry at NowState, so an index has to be set by hand here, as Next was
  // not called.
  a->NowState = 0;
  a->SetComplete();
  EXPECT_TRUE((*b->GetNextMove())[0]->Complited);  // the same entries
  // Appending gives b a list of its own with both entries. The list object shared with a is not
  // extended, so a still counts 1.
  b->SetAddNextMove(List({Entry("Y", 10, 20)}));
  EXPECT_EQ(b->GetNextMoveCnt(), 2);
  EXPECT_EQ(a->GetNextMoveCnt(), 1);
  EXPECT_EQ(b->GetAITitle(1), "Y");
  EXPECT_EQ(b->GetAITitle(5), "");
  b->SetTimeNextMove(1, {7, 0, 0}, {8, 0, 0});
  EXPECT_EQ((*b->GetNextMove())[1]->BeginTimes->Getfloat(), At(7, 0));
  // Every entry receives the same two Times objects, so after this an in-place change through one
  // entry moves the window of all.
  b->SetTime({1, 0, 0}, {2, 0, 0});
  EXPECT_EQ((*b->GetNextMove())[0]->BeginTimes.get(), (*b->GetNextMove())[1]->BeginTimes.get());
  // GetNowState: the last complete entry, 0 when none.
  EXPECT_EQ(b->GetNowState(), 0);
  (*b->GetNextMove())[1]->Complited = true;
  EXPECT_EQ(b->GetNowState(), 1);
  CharacterAI_Time* none = Runner("C");
  EXPECT_EQ(none->GetNowState(), 0);
  none->SetComplete();  // no list: nothing happens
  EXPECT_FALSE(none->Next(true));
}

TEST_F(TimetableTest, HoldingWindowsAndCompletion) {
  // {CompliteNext, complete, time of the second step, starts the next entry}
  struct Case {
    bool compliteNext, complete;
    float t;
    bool leaves;
    const char* why;
  } cases[] = {
      {true, false, At(9, 0), false, "waits for completion inside its window"},
      {true, false, At(10, 0), false, "still holding at exactly its end"},
      {true, false, At(10, 0, 1), true, "released after its end"},
      {true, true, At(9, 0), true, "complete: left inside its window"},
      {false, false, At(9, 0), false, "no completion needed: kept until the window closes"},
      {false, true, At(9, 59, 59), false, "complete but still in its window"},
      {false, false, At(10, 0), true, "window closed at its end"},
  };
  for (const Case& c : cases) {
    CharacterAI_Time* r = Runner();
    auto first = Entry("First", At(8, 0), At(10, 0));
    first->CompliteNext = c.compliteNext;
    // This window is open at every time in the table, so whether the step succeeds depends on the
    // first entry alone.
    auto second = Entry("Second", At(8, 0), At(12, 0));
    r->SetNextMove(List({first, second}));
    CharacterAI_Time::s_TestTime = At(8, 30);
    ASSERT_TRUE(r->Next(false)) << c.why;
    ASSERT_EQ(r->NowState, 0);
    EXPECT_TRUE(first->Run_______________________);
    if (c.complete) r->SetComplete();
    CharacterAI_Time::s_TestTime = c.t;
    EXPECT_EQ(r->Next(false), c.leaves) << c.why;
    EXPECT_EQ(r->NowState, c.leaves ? 1 : 0) << c.why;
    // The running flag has to follow NowState: set when an entry starts and cleared when the next
    // one takes over.
    EXPECT_EQ(first->Run_______________________, !c.leaves) << c.why;
  }
}

TEST_F(TimetableTest, EligibilityOverlapsAndDontSkip) {
  CharacterAI_Time* r = Runner();
  auto early = Entry("Early", At(8, 0), At(9, 0));
  auto late = Entry("Late", At(8, 30), At(10, 0));
  r->SetNextMove(List({early, late}));
  // At an entry's end time it can no longer start.
  CharacterAI_Time::s_TestTime = At(9, 0);
  ASSERT_TRUE(r->Next(false));
  EXPECT_EQ(r->NowState, 1);

  // Overlap: the earlier in list order wins, the later one follows its completion.
  CharacterAI_Time* o = Runner("O");
  o->SetNextMove(List({Entry("Early", At(8, 0), At(9, 0)), Entry("Late", At(8, 30), At(10, 0))}));
  CharacterAI_Time::s_TestTime = At(8, 40);
  ASSERT_TRUE(o->Next(false));
  EXPECT_EQ(o->NowState, 0);
  EXPECT_EQ(o->m_CharaAI->AItitle, "Early");
  o->SetComplete();
  // It is still 8:40, inside Early's window. Entries from this builder keep the default
  // CompliteNext, under which completion is enough to leave early.
  ASSERT_TRUE(o->Next(false));
  EXPECT_EQ(o->NowState, 1);

  // DontSkip outside its window: a normal step is blocked, a catch-up is not.
  CharacterAI_Time* d = Runner("D");
  auto stay = Entry("Stay", At(8, 0), At(9, 0));
  stay->DontSkip = true;
  d->SetNextMove(List({stay, Entry("Next", At(9, 0), At(10, 0))}));
  CharacterAI_Time::s_TestTime = At(8, 10);
  ASSERT_TRUE(d->Next(false));
  // Ten minutes past Stay's end, where an ordinary entry would be released; DontSkip keeps it
  // until it is complete or a catch-up comes.
  CharacterAI_Time::s_TestTime = At(9, 10);
  EXPECT_FALSE(d->Next(false));
  EXPECT_EQ(d->NowState, 0);
  EXPECT_TRUE(d->Next(true));
  EXPECT_EQ(d->NowState, 1);
}

TEST_F(TimetableTest, CatchUpAbandonsAHoldingEntryAndFirstCatchUpReturnsFalse) {
  CharacterAI_Time* r = Runner();
  auto morning = Entry("Morning", At(8, 0), At(12, 0));
  auto noon = Entry("Noon", At(10, 0), At(13, 0));
  r->SetNextMove(List({morning, noon}));
  CharacterAI_Time::s_TestTime = At(11, 0);
  EXPECT_FALSE(r->Next(true));  // started from none: reported false
  EXPECT_EQ(r->NowState, 0);
  EXPECT_TRUE(r->Next(true));  // holding, abandoned for the rest of the list's life
  // Morning is unfinished and its window runs to 12:00, so an ordinary step would keep holding it.
  // The catch-up sets Skip on it, which also stops later steps from choosing it again until
  // ResetState clears the flag.
  EXPECT_TRUE(morning->Skip);
  EXPECT_EQ(r->NowState, 1);
  // Noon is now holding in its own window and there is no later entry, so nothing starts.
  EXPECT_FALSE(r->Next(false));
}

TEST_F(TimetableTest, SkipEntriesGiveTheRoomWordFromTheirSecondCharacter) {
  struct Case {
    const char* title;
    CharacterAI::Room room;
  } cases[] = {
      {"Room_Classroom", CharacterAI::Room::Classroom},
      {"Classroom_Here", CharacterAI::Room::None},  // at position 0: nothing
      {"In_Rika", CharacterAI::Room::Rika},
      {"X_Class2_1_then_Ongaku", CharacterAI::Room::Ongaku},  // a later room value overwrites
  };
  // A skipped entry is not played; its title is only searched for a room name as the step passes
  // over it. The true result comes from "Go", the entry behind it, so the room is set in the same
  // step that starts a real entry.
  for (const Case& c : cases) {
    CharacterAI_Time* r = Runner();
    // Cleared first, so that the case expecting None is not met by a room set elsewhere.
    r->m_CharaAI->isRoom = CharacterAI::Room::None;
    auto room = Entry(c.title);
    room->Skip = true;
    r->SetNextMove(List({room, Entry("Go", At(8, 0), At(9, 0))}));
    CharacterAI_Time::s_TestTime = At(8, 0);
    EXPECT_TRUE(r->Next(false)) << c.title;
    EXPECT_EQ(r->m_CharaAI->isRoom, c.room) << c.title;
  }
}

TEST_F(TimetableTest, StartPointMovesTheBodyOnlyBeyondOneMetre) {
  for (float d : {0.9f, 1.1f}) {
    CharacterAI_Time* r = Runner();
    Transform* sp = Point("Start", {d, 0, 0});
    auto e = Entry("Go", At(8, 0), At(9, 0));
    e->StartPoint = sp;
    r->SetNextMove(List({e}));
    CharacterAI_Time::s_TestTime = At(8, 0);
    r->Next(false);
    // A start point 0.9 away leaves the body at 0, while one 1.1 away moves it there. Small
    // offsets are ignored so a body already in place is not pulled about.
    EXPECT_EQ(r->transform()->position().x, d > 1 ? d : 0.0f) << d;
  }
}

TEST_F(TimetableTest, CatchUpPlacesOnTheRouteOrBackOnTheSeat) {
  // Lunch 12:00-13:00 walking to the canteen: at 12:30 the body starts at the route's first point.
  CharacterAI_Time* r = Runner();
  Transform* hall = Point("Schl_Hall", {10, 0, 0});
  Transform* canteen = Point("Schl_Canteen", {20, 0, 0});
  auto lunch = Entry("Lunch_Canteen", At(12, 0), At(13, 0));
  lunch->Patrol = true;
  lunch->PatrolPoint = std::make_shared<CharacterAI_Time::PointList>(CharacterAI_Time::PointList{hall, canteen});
  r->SetNextMove(List({Entry("Morning", At(8, 0), At(12, 0)), lunch}));
  // Morning's window closed at 12:00, so the catch-up passes it and starts Lunch at index 1. The
  // return value is not checked, because a first catch-up reports false.
  CharacterAI_Time::s_TestTime = At(12, 30);
  r->Next(true);
  EXPECT_EQ(r->NowState, 1);
  EXPECT_EQ(r->transform()->position(), hall->position());
  ASSERT_EQ(r->m_CharaAI->PatrolPoint.size(), 2u);

  // An idle entry after a "Sit" entry: back on the seat last sat on.
  CharacterAI_Time* s = Runner("Sitter");
  GameObject* seatObj = GameObject::Create("ClassroomChair_3");
  seatObj->transform()->SetPosition({3, 0, 4});
  // The seat is set by hand, since the catch-up never plays the "Sit" entry. Placement looks at
  // the entry before the idle one in the list, and then at this remembered seat.
  s->m_CharaAI->m_SittingSeat = seatObj->AddComponent<game::SitObject>();
  auto sit = Entry("Sit_Lesson", At(8, 0), At(9, 0));
  auto idle = Entry("Listen", At(9, 0), At(10, 0));
  idle->MoveMode = Mode::Idle;
  s->SetNextMove(List({sit, idle}));
  CharacterAI_Time::s_TestTime = At(9, 30);
  s->Next(true);
  EXPECT_EQ(s->NowState, 1);
  EXPECT_EQ(s->transform()->position(), Vector3(3, 0, 4));

  // An idle entry after a walked route: at the route's last point.
  CharacterAI_Time* w = Runner("Walker");
  auto walk = Entry("Walk", At(8, 0), At(9, 0));
  walk->Patrol = true;
  walk->PatrolPoint = std::make_shared<CharacterAI_Time::PointList>(CharacterAI_Time::PointList{hall, canteen});
  auto wait = Entry("Wait", At(9, 0), At(10, 0));
  wait->MoveMode = Mode::Idle;
  w->SetNextMove(List({walk, wait}));
  w->Next(true);
  // The clock is still at 9:30. A walker whose route entry is over is taken to have arrived, so it
  // stands at the last point and not at the first, unlike the lunch case, where the route itself
  // is the current entry.
  EXPECT_EQ(w->transform()->position(), canteen->position());
}

TEST_F(TimetableTest, AnEntryWithoutARouteLeavesNoStaleRoute) {
  CharacterAI_Time* r = Runner();
  Transform* old = Point("OldRoute_0", {50, 0, 0});
  auto first = Entry("Walk", At(8, 0), At(9, 0));
  first->Patrol = true;
  first->PatrolPoint = std::make_shared<CharacterAI_Time::PointList>(CharacterAI_Time::PointList{old});
  auto second = Entry("PatrolNoRoute", At(9, 0), At(10, 0));
  // Patrol without any points: the case in which a route left in the brain by the entry before
  // could be followed by mistake.
  second->Patrol = true;
  r->SetNextMove(List({first, second}));
  CharacterAI_Time::s_TestTime = At(8, 0);
  r->Next(false);
  EXPECT_EQ(r->m_CharaAI->PatrolPoint.size(), 1u);
  CharacterAI_Time::s_TestTime = At(9, 30);
  r->Next(true);
  EXPECT_EQ(r->NowState, 1);
  // Starting an entry replaces the brain's route even when the new one is missing. Otherwise the
  // catch-up would put the body on the old route's first point, at x = 50.
  EXPECT_TRUE(r->m_CharaAI->PatrolPoint.empty());
  EXPECT_NE(r->transform()->position(), old->position());
}

TEST_F(TimetableTest, AnEntryWithoutAWindowIsNeverStarted) {
  CharacterAI_Time* r = Runner();
  // An entry built without times has null begin and end pointers, so the step has to test for them
  // before comparing, then go on to the next entry.
  r->SetNextMove(List({Entry("NoWindow"), Entry("Later", At(8, 0), At(9, 0))}));
  CharacterAI_Time::s_TestTime = At(8, 0);
  EXPECT_TRUE(r->Next(false));
  EXPECT_EQ(r->NowState, 1);
}

TEST_F(TimetableTest, ANewDayStartsTheRoutineAgain) {
  // A clerk's day that never ends in vanishing at home: every entry complete by night.
  CharacterAI_Time* r = Runner();
  auto shop = Entry("Shop", At(9, 0), At(20, 0));
  r->SetNextMove(List({shop}));
  CharacterAI_Time::s_TestTime = At(9, 0);
  ASSERT_TRUE(r->Next(false));
  r->SetComplete();
  CharacterAI_Time::s_TestTime = At(9, 30);
  // The window is open until 20:00, but a complete entry does not start a second time on the same
  // day.
  EXPECT_FALSE(r->Next(false));  // done for today
  CharacterAI_Time::s_TestDay = 1;
  CharacterAI_Time::s_TestTime = At(9, 0);
  // Next itself notices that the day has changed and resets the list before choosing, so the same
  // entry object can start again with its completion mark cleared.
  EXPECT_TRUE(r->Next(false));
  EXPECT_FALSE(shop->Complited);
  EXPECT_EQ(r->NowState, 0);

  // With weekday sets the new day's set is applied.
  CharacterAI_Time* t = Template("T_Sunday", {Entry("Sunday_Park")});
  auto* sunday = GameObject::Create("AISet_Clerk_Cafe_Sun")->AddComponent<CharacterAI_Set>();
  sunday->AItime = {Block(t, {9, 0, 0}, {18, 0, 0})};
  // One slot per weekday with Sunday at 0. The empty slots are days without a set.
  r->WeekSets.assign(7, {});
  r->WeekSets[0] = sunday;
  CharacterAI_Time::s_TestDay = 7;  // day 7 is a Sunday on the test clock
  CharacterAI_Time::s_TestTime = At(10, 0);
  EXPECT_TRUE(r->Next(false));
  EXPECT_EQ(r->m_CharaAI->AItitle, "Sunday_Park");

  // A day without a set leaves the body waiting; the next day's set still comes.
  CharacterAI_Time* w = Runner("Weekly");
  std::vector<engine::Handle<CharacterAI_Set>> week(7);
  // The same set object as above, filed under Monday. This is why the last check expects a name
  // ending in _Sun on a Monday.
  week[1] = sunday;  // only Monday has a set here
  CharacterAI_Time::s_TestDay = 0;  // Sunday
  w->ApplyWeekSets(week);
  EXPECT_FALSE(w->Next(false));
  EXPECT_EQ(w->GetNextMoveCnt(), 0);
  CharacterAI_Time::s_TestDay = 1;
  // The time is still 10:00, within the set's 9:00 to 18:00, so the change of day alone brings in
  // the list and starts its entry.
  EXPECT_TRUE(w->Next(false));
  EXPECT_EQ(w->CurrentSetName(), "AISet_Clerk_Cafe_Sun");
}

TEST_F(TimetableTest, ALateCompletionCompletesOnlyTheEntryItWasMeantFor) {
  CharacterAI_Time* r = Runner();
  auto a = Entry("Action", At(8, 0), At(9, 0));
  auto b = Entry("Next", At(8, 0), At(10, 0));
  r->SetNextMove(List({a, b}));
  CharacterAI_Time::s_TestTime = At(8, 30);
  ASSERT_TRUE(r->Next(false));
  // A ticket ties a delayed completion to the entry that was running when it was taken. Completing
  // by NowState alone would mark whichever entry happens to be current when the call arrives.
  const CharacterAI_Time::Ticket ticket = r->CurrentTicket();
  EXPECT_TRUE(r->IsCurrent(ticket));
  // A catch-up starts the next entry before the delayed completion arrives.
  r->Next(true);
  ASSERT_EQ(r->NowState, 1);
  // A stale ticket is refused with false and marks nothing, so the entry that took over goes on
  // running.
  EXPECT_FALSE(r->SetCompleteFor(ticket));
  EXPECT_FALSE(b->Complited);
  const CharacterAI_Time::Ticket now = r->CurrentTicket();
  EXPECT_TRUE(r->SetCompleteFor(now));
  EXPECT_TRUE(b->Complited);
  // A new list makes old tickets stale even at the same index.
  r->SetNextMove(List({Entry("X", At(8, 0), At(9, 0)), Entry("Y", At(8, 0), At(10, 0))}));
  EXPECT_FALSE(r->IsCurrent(now));
}

TEST_F(TimetableTest, StartCopiesTheEntryIntoTheBrain) {
  CharacterAI_Time* r = Runner();
  Transform* target = Point("Target", {5, 0, 5});
  auto e = Entry("Sit_Lesson", At(8, 0), At(9, 0));
  e->Purpose = CharacterAI::PurposeMode::Student;
  e->MoveMode = Mode::Goto;
  e->nextMoveMode = Mode::SitMySeat;
  e->nextActionMode = CharacterAI::ActionMode::SitNote;
  e->Agent_Target = target;
  e->Speed = 0.8f;
  e->Chatstrs = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Ohayo"});
  e->chatDistance = 6;
  r->SetNextMove(List({e}));
  CharacterAI* ai = r->m_CharaAI.get();
  // Progress left from an earlier route. Starting an entry must set these back to false and -1, or
  // the new entry would begin as if its route were already walked.
  ai->PatrolEnd = true;
  ai->isPatroled = 3;
  CharacterAI_Time::s_TestTime = At(8, 0);
  ASSERT_TRUE(r->Next(false));
  EXPECT_EQ(ai->AItitle, "Sit_Lesson");
  EXPECT_EQ(ai->isPurposeMode, CharacterAI::PurposeMode::Student);
  EXPECT_EQ(ai->nextMoveMode, Mode::SitMySeat);
  EXPECT_EQ(ai->nextActionMode, CharacterAI::ActionMode::SitNote);
  EXPECT_EQ(ai->Agent_Target.get(), target);
  EXPECT_EQ(ai->Speed, 0.8f);
  // The entry holds its lines through a shared pointer, and the start fills the brain's own
  // chatstr from it.
  ASSERT_EQ(ai->chatstr.size(), 1u);
  EXPECT_EQ(ai->chatDistance, 6.0f);
  EXPECT_FALSE(ai->PatrolEnd);
  EXPECT_EQ(ai->isPatroled, -1);
  EXPECT_EQ(r->cnt, 1);
}

}  // namespace
