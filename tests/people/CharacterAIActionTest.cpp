// One-shot actions of the brain without a town: which actions act and which
// do nothing, sitting by the route's room, desk meals, talk pacing, turns,
// rooms from titles, the automatic seat, bag meals and the delayed completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "characters/GenericAnime.h"
#include "characters/Sit.h"
#include "characters/Sleep.h"
#include "characters/SleepObject.h"
#include "characters/SitObject.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/math/Mathf.h"
#include "packages/controller/Health.h"
#include "packages/controller/Ride.h"
#include "packages/controller/RideableObject.h"
#include "people/ChairManager.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/ChatEvent.h"
#include "places/ItemSub.h"
#include "visibility/DeskObjManager.h"
#include "tests/support/Support.h"
#include "visibility/IsRendered.h"

using game::CharacterAI;
using game::CharacterStatus;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using A = game::ActionMode;
using Room = CharacterAI::Room;

namespace {

constexpr float kStep = 0.02f;

// Gives each test single bodies whose brains are stepped by direct ActionCheck calls. Step and
// RunFor let time pass for delayed calls, and Completed tells whether an action handed the move
// over.
class ActionTest : public testing_support::EngineTest {
 protected:
  // These three are static and outlive the test. HorseSearch matters most: a test's lambda holds a
  // plain pointer to a horse that is gone once the engine is torn down.
  void TearDown() override {
    game::SystemManager::FrameCnt = 0;
    CharacterAI::HorseSearch = {};
    game::CharacterAI_Time::s_UseTestClock = false;
    EngineTest::TearDown();
  }
  // A full town body; its brain is off so that only the calls of a test step it
  // (delayed calls still fire).
  CharacterAI* Npc(const std::string& name = "Student", int id = 5) {
    // The body stands at the origin facing north, yaw 0; the turning tests count their steps from
    // there.
    GameObject* go = content::MakeCharacterBody(name, {0, 0, 0}, 0, id, 1, engine::Color::gray(), "Character 1");
    auto* chat = go->AddComponent<game::ChatEvent>();
    auto* ai = go->GetComponent<CharacterAI>();
    ai->SetEnabled(false);
    // Parts added after the brain was made, which its start would look up.
    ai->m_ChatEvent = chat;
    ai->m_IsRendered = go->GetComponentInChildren<game::IsRendered>(true);
    go->GetComponent<CharacterStatus>()->m_IsRendered = ai->m_IsRendered;
    Step(1, kStep);
    // Set after the step, so that the test's values hold whatever that step left. Unthrottled and
    // with factor 1, one ActionCheck call counts as one 0.02 s step.
    ai->LoopControl = false;
    ai->LoopControlBai = 1;
    return ai;
  }
  Transform* Point(const std::string& name, const Vector3& at = {}) {
    GameObject* p = GameObject::Create(name);
    p->transform()->SetPosition(at);
    return p->transform();
  }
  game::SitObject* Seat(const std::string& name, const Vector3& at = {}) {
    return Point(name, at)->gameObject()->AddComponent<game::SitObject>();
  }
  // The body's timetable runner (town bodies carry one).
  static game::CharacterAI_Time* RunnerOf(CharacterAI* ai) {
    // A second runner on the same body would leave two timetables, so an existing one is reused.
    if (auto* r = ai->GetComponent<game::CharacterAI_Time>()) return r;
    return ai->gameObject()->AddComponent<game::CharacterAI_Time>();
  }
  static std::string Upper(CharacterAI* ai) {
    // An empty string means that no generic animation is active, which the tests use as the sign
    // for stopped.
    auto* anime = ai->GetComponent<game::GenericAnime>();
    return anime && anime->IsActive() ? anime->GetUpperState() : "";
  }
  // Completion hands the move over: with nothing queued the mode is None and
  // the talk count starts over.
  static void MarkUncompleted(CharacterAI* ai) {
    // Both values differ from what completion leaves behind, so Completed is false until one
    // happens. The 7 has no other meaning; tests that speak lines set the count back to 0, since
    // it also picks the line.
    ai->isMoveMode = CharacterAI::MoveMode::Goto;
    ai->ChatCnt = 7;
  }
  // Both signs are needed: a talk changes the count and a queued walk changes the mode without the
  // entry being completed.
  static bool Completed(const CharacterAI* ai) { return ai->ChatCnt == 0 && ai->isMoveMode == CharacterAI::MoveMode::None; }
};

// ---- which actions act

TEST_F(ActionTest, ThirtyEightActionsDoNothingAndEveryOtherOneActs) {
  // Actions that ActionCheck leaves entirely alone: they are neither cleared nor completed, even
  // with Reset. A::None fits as well, since it stays None.
  const std::vector<A> none = {
      A::Eat,           A::Drink,         A::Kiss,         A::ShakeHands,     A::Dance1,       A::None,
      A::LookAt,        A::ChangeDougi,   A::ChangeKendou, A::ChangeKyudou,   A::ChangeTaisougi,
      A::ChangeVolleyball, A::ChangeKickBoxing, A::ObjUnVisible, A::DanceRotate, A::ResetAbility,
      A::ColliderOff,   A::BaskeDribble2, A::BaskeDribble3, A::BaseBall1,     A::BaseBall2,    A::BaseBall3,
      A::Tennis1,       A::Tennis2,       A::Tennis3,      A::GetGotoSchool,  A::GetLunch,     A::VisibleMe,
      A::SitSleep,      A::SitCheek,      A::Eat01,        A::Eat03,          A::Eat04,        A::Eat05,
      A::Eat_stand,     A::Eat_standLoop, A::Drink_stand,  A::Drink_standLoop};
  ASSERT_EQ(none.size(), 38u);
  // Handled: cleared at once (with Reset), completed at once, completed after
  // the delay given (-1: not by then).
  struct Case {
    A action;
    bool cleared, completedNow;
    // Used as a switch: a case with 0 gets one more step and must then be completed, while -1 ends
    // without a further check.
    float completesAfter;
  };
  const std::vector<Case> handled = {
      {A::PC01, true, true, -1},          {A::PC02, true, true, -1},           {A::PC03, true, true, -1},
      {A::BaskeDribble1, true, true, -1}, {A::SekkouzoPose, true, true, -1},   {A::GestureTalk1, true, true, -1},
      {A::Talk2HandsHip, true, true, -1}, {A::BronzePose1, true, true, -1},    {A::BronzePose2, true, true, -1},
      {A::Dancing, true, true, -1},       {A::HoneoPose1, true, true, -1},     {A::Ducking, true, true, -1},
      {A::TakoyakiMake, true, true, -1},  {A::StopGenericAnime, true, true, -1}, {A::Stand, true, true, -1},
      {A::Sleep, true, true, -1},         {A::SleepDiss, true, true, -1},      {A::UnVisibleMe, true, true, -1},
      {A::ObjVisible, true, true, -1},    {A::ObjVisibleAll, true, true, -1},  {A::ObjUnVisibleAll, true, true, -1},
      // No seat and no route end yet: sitting waits.
      {A::Sit, false, false, -1},
      {A::SitNote, true, true, -1},       {A::SitActionRandom, true, true, -1}, {A::SitEatRandom, true, true, -1},
      {A::Eat02, true, true, -1},         {A::ReadBook, true, true, -1},       {A::Danberu, true, true, -1},
      {A::KabanOku, true, true, -1},      {A::KabanToru, true, true, -1},
      // Talks without lines complete at once and are not cleared here.
      {A::TalkNoGestures, false, true, -1}, {A::Talk1, false, true, -1},     {A::TalkArmUp, false, true, -1},
      {A::TalkFrustrated, false, true, -1}, {A::TalkChangeAisatu, false, true, -1},
      {A::ChangeAisatsu_AfterSchool, true, true, -1},
      // Facing north already: done, completed by a delayed call.
      {A::RotateN, true, false, 0},       {A::RotateE, false, false, -1},      {A::RotateS, false, false, -1},
      {A::RotateW, false, false, -1},     {A::RotateN_Instant, true, false, 0}, {A::RotateE_Instant, true, false, 0},
      {A::RotateS_Instant, true, false, 0}, {A::RotateW_Instant, true, false, 0},
      // Without a target there is nothing to face: the entry goes on.
      {A::RotateToTarget, true, true, -1}, {A::RotateToTargetRotation, true, true, -1},
      {A::LookAtPlayer, true, true, -1},  {A::SetTargetPlayer, true, true, -1},
      {A::ChangeSwim, true, true, -1},    {A::ChangeGym, true, true, -1},      {A::ChangeSoccer, true, true, -1},
      {A::ChangeBasket, true, true, -1},  {A::ChangeTennis, true, true, -1},   {A::ChangeBaseBall, true, true, -1},
      {A::ChangeBallet, true, true, -1},  {A::ChangeRikujo, true, true, -1},   {A::ChangeSchoolWear1, true, true, -1},
      // The school list switches without completing; no club: completed.
      {A::GetSchool, true, false, -1},    {A::GetAfterSchool, true, true, -1},
      {A::ItagakiRemoveKokugo, true, true, -1}, {A::ItagakiRemoveEigo, true, true, -1},
      {A::ItagakiRemoveSugaku, true, true, -1}, {A::ItagakiRemoveAll, true, true, -1},
      {A::AnkouReset, true, true, -1},    {A::AnkouCookSet, true, true, -1},   {A::CheckAnkouClear, true, true, -1},
      {A::CheckEatKateika, true, true, -1},
      // Horses are looked for on counter value 10 only.
      {A::SearchHorse, false, false, -1}, {A::RideHorse, false, false, -1},
      {A::CheckTrophy, true, true, -1},
  };
  std::set<int> seen;
  for (A a : none) seen.insert(static_cast<int>(a));
  // A repeated action fails here by its number. A new action has to be put in one of the lists and
  // the total raised: 38 idle and 70 handled ones make 108.
  for (const Case& c : handled) EXPECT_TRUE(seen.insert(static_cast<int>(c.action)).second) << static_cast<int>(c.action);
  EXPECT_EQ(seen.size(), 108u) << "every action is in one of the two lists";

  for (A a : none) {
    // Each action gets a new body, because poses, seats and clothes left by one action would
    // change what the next one does.
    CharacterAI* ai = Npc();
    MarkUncompleted(ai);
    ai->isActionMode = a;
    ai->ActionCheck(a, true);
    EXPECT_EQ(ai->isActionMode, a) << static_cast<int>(a);
    EXPECT_FALSE(Completed(ai)) << static_cast<int>(a);
    EXPECT_TRUE(ai->gameObject()->activeSelf()) << static_cast<int>(a);
    engine::Destroy(ai->gameObject());
  }
  for (const Case& c : handled) {
    const int n = static_cast<int>(c.action);
    CharacterAI* ai = Npc();
    MarkUncompleted(ai);
    ai->isActionMode = c.action;
    ai->ActionCheck(c.action, true);
    EXPECT_EQ(ai->isActionMode == A::None, c.cleared) << n;
    EXPECT_EQ(Completed(ai), c.completedNow) << n;
    if (c.completesAfter >= 0) {
      // The rotations complete through a delayed call even when nothing is left to turn, so the
      // result is there one step later and not on return.
      Step(1, kStep);
      EXPECT_TRUE(Completed(ai)) << n << " completed by the delayed call";
    }
    engine::Destroy(ai->gameObject());
    Step(1, kStep);
  }
}

TEST_F(ActionTest, TheBrainsStepRunsItsActionWithReset) {
  CharacterAI* ai = Npc();
  ai->VisibleAlways = true;
  // Here the brain's own update calls ActionCheck, the path that the direct calls elsewhere stand
  // in for.
  ai->SetEnabled(true);
  Step(1, kStep);
  // Switched off again after the first step, so that the next one is a full, unthrottled step with
  // the action.
  ai->LoopControl = false;
  ai->isActionMode = A::RotateW_Instant;
  Step(1, kStep);
  EXPECT_EQ(ai->isActionMode, A::None);
  EXPECT_NEAR(ai->transform()->eulerAngles().y, 270, 0.01f);
}

// Reset asks for the handled action to be cleared. With false, PC01 and Stand stay set and would
// run again, while Sleep and the others marked true are cleared anyway, so a caller can't rely on
// false to keep an action.
TEST_F(ActionTest, WithoutResetOnlyTheActionsThatAlwaysClearDoSo) {
  struct Case {
    A action;
    bool cleared;
  } cases[] = {{A::PC01, false}, {A::Stand, false}, {A::BaskeDribble1, true}, {A::StopGenericAnime, true},
               {A::Sleep, true}, {A::ItagakiRemoveAll, true}};
  for (const Case& c : cases) {
    CharacterAI* ai = Npc();
    ai->isActionMode = c.action;
    ai->ActionCheck(c.action, false);
    EXPECT_EQ(ai->isActionMode == A::None, c.cleared) << static_cast<int>(c.action);
    engine::Destroy(ai->gameObject());
  }
}

TEST_F(ActionTest, PosesPlayTheirStates) {
  struct Case {
    A action;
    const char* upper;
  } cases[] = {{A::PC02, "pc02"}, {A::GestureTalk1, "Hands Forward Gesture"}, {A::BronzePose2, "bronz_pose_02"},
               {A::TakoyakiMake, "TakoyakiMake"}};
  for (const Case& c : cases) {
    CharacterAI* ai = Npc();
    ai->ActionCheck(c.action, true);
    EXPECT_EQ(Upper(ai), c.upper) << static_cast<int>(c.action);
    // Of these four poses only TakoyakiMake also sets isDucking.
    EXPECT_EQ(ai->isDucking, c.action == A::TakoyakiMake);
    ai->ActionCheck(A::StopGenericAnime, true);
    EXPECT_EQ(Upper(ai), "") << "stopped";
    engine::Destroy(ai->gameObject());
  }
}

// ---- sitting

TEST_F(ActionTest, TheRoomOfARouteIsItsFirstPointWithARoomWord) {
  // Points are tried in order, and the first with a room word decides. The word must stand after
  // the start of the name: "Kateika_Door" names no room, "Way_Kateika" does. With no word found,
  // the room passed in comes back.
  struct Case {
    std::vector<std::string> points;  // "" = a point that is gone
    Room before, expected;
  } cases[] = {
      {{"Hall_1", "Hall_Rika_2"}, Room::None, Room::Rika},
      {{"Corridor_Bijutsu"}, Room::None, Room::Bijutsu},
      {{"Kateika_Door"}, Room::None, Room::None},             // the word must not begin the name
      {{"Way_PC_Ongaku"}, Room::None, Room::PC},              // one name, the earlier word of the list
      {{"Way_Ongaku", "Way_Kateika"}, Room::None, Room::Ongaku},  // the first point that names one
      {{"", "Way_Rika"}, Room::None, Room::None},             // the walk stops at a missing point
      {{"Street"}, Room::Tosyo, Room::Tosyo},                 // nothing named: the room stays
  };
  for (const Case& c : cases) {
    CharacterAI* ai = Npc();
    ai->PatrolPoint.clear();
    // An empty name becomes a null handle, as a point destroyed during play would leave.
    for (const std::string& n : c.points) ai->PatrolPoint.emplace_back(n.empty() ? nullptr : Point(n));
    EXPECT_EQ(ai->RoomFromRoute(c.before), c.expected) << c.points.back();
    engine::Destroy(ai->gameObject());
  }
}

// Three sources of a seat are tried: the timetable's own seat object, a seat on the last route
// point, and the chair for the character's number in the room the route names.
TEST_F(ActionTest, SittingTakesTheTimetableSeatTheSeatReachedOrTheRoomsSeat) {
  auto* chairs = GameObject::Create("ChairManager")->AddComponent<game::ChairManager>();
  for (int i = 0; i < 16; ++i) chairs->RikaChair.emplace_back(Seat("RikaChair" + std::to_string(i)));
  enum class How { Timetable, Reached, Room };
  struct Case {
    How how;
    // Seconds until completion: a seat reached on foot takes 1 s, the other two take 2 s.
    float completesAfter;
  } cases[] = {{How::Timetable, 2.0f}, {How::Reached, 1.0f}, {How::Room, 2.0f}};
  for (const Case& c : cases) {
    CharacterAI* ai = Npc("Student", 5);  // in-class index 4
    game::SitObject* expected = nullptr;
    if (c.how == How::Timetable) {
      expected = Seat("EventSeat");
      ai->SitEventObj = expected;
    } else {
      // The name contains Rika in both route cases. When the point carries a SitObject, that one
      // must win over RikaChair[4].
      Transform* last = Point("Way_Rika_3");
      if (c.how == How::Reached) {
        expected = last->gameObject()->AddComponent<game::SitObject>();
      } else {
        expected = chairs->RikaChair[4].get();
      }
      ai->PatrolPoint = {engine::Handle<Transform>(Point("Hall")), engine::Handle<Transform>(last)};
      // Two of two points walked and PatrolEnd set mean the route is over; before that, sitting
      // without a timetable seat waits.
      ai->isPatroled = 2;
      ai->PatrolEnd = true;
    }
    MarkUncompleted(ai);
    ai->isActionMode = A::Sit;
    ai->ActionCheck(A::Sit, true);
    auto* sit = ai->GetComponent<game::Sit>();
    EXPECT_EQ(sit->m_SitObject.get(), expected) << static_cast<int>(c.how);
    EXPECT_TRUE(sit->IsActive());
    EXPECT_TRUE(ai->SitFlag);
    EXPECT_EQ(ai->isActionMode, A::None);
    // The timetable's seat is used up by sitting down, so a later Sit can't fall back on an old
    // one.
    EXPECT_FALSE(ai->SitEventObj);
    if (c.how != How::Reached) EXPECT_EQ(ai->m_SittingSeat.get(), expected);
    if (c.how == How::Room) EXPECT_EQ(ai->isRoom, Room::Rika);
    // Checked 0.1 s before and 0.1 s after the expected moment, which fixes the delay without
    // depending on the exact step.
    RunFor(c.completesAfter - 0.1f, kStep);
    EXPECT_FALSE(Completed(ai)) << "not before " << c.completesAfter << " s";
    RunFor(0.2f, kStep);
    EXPECT_TRUE(Completed(ai)) << "after " << c.completesAfter << " s";
    engine::Destroy(ai->gameObject());
    Step(1, kStep);
  }
}

TEST_F(ActionTest, SitEatRandomLowersHungerByEightyWhateverIsEaten) {
  CharacterAI* ai = Npc();
  auto* st = ai->GetComponent<CharacterStatus>();
  ai->m_SittingSeat = Seat("Desk");
  std::set<std::string> states;
  // Fixed seeds make the draws repeatable, and 40 of them are enough for the three kinds to turn
  // up.
  for (int seed = 0; seed < 40; ++seed) {
    engine::Random::InitState(static_cast<uint64_t>(seed));
    // Put back to 95 before each draw, as one meal takes off 80: 95 - 80 = 15.
    st->Hungry = 95;
    ai->ActionCheck(A::SitEatRandom, true);
    EXPECT_EQ(st->Hungry, 15) << seed;
    states.insert(Upper(ai));
    // Stopped between draws, so that the state read next belongs to the new draw and not to the
    // last meal.
    ai->ActionCheck(A::StopGenericAnime, true);
  }
  EXPECT_EQ(states, (std::set<std::string>{"eat_standL", "eat01", "drink 03"})) << "every kind was drawn";
}

TEST_F(ActionTest, DeskPropsGoInHandsAndOnTheSeatAndBackToThePoolAtTheNextEntry) {
  auto* desk = GameObject::Create("DeskObjManager")->AddComponent<game::DeskObjManager>();
  const auto& names = game::DeskObjManager::TemplateNames();
  for (size_t i = 0; i < names.size(); ++i) {
    GameObject* t = GameObject::Create(std::string("Template_") + names[i]);
    // The templates are inactive, while the props made from them are in use until the reset hides
    // them.
    t->SetActive(false);
    desk->Templates[i] = t;
  }
  CharacterAI* ai = Npc();
  auto* st = ai->GetComponent<CharacterStatus>();
  // Hand anchors of a body without bones.
  for (auto [slot, name] : {std::pair{&st->HandRtrm, "RightHand"}, std::pair{&st->HandLtrm, "LeftHand"}}) {
    Transform* hand = Point(name);
    hand->SetParent(ai->transform(), false);
    *slot = hand;
  }
  ai->m_SittingSeat = Seat("Desk");
  // Anchors are listed in the order the props are made. SitNote puts the first in the right hand
  // and the second on the seat; ReadBook has a single prop, on the seat.
  struct Case {
    A action;
    std::vector<Transform*> anchors;
  } cases[] = {{A::SitNote, {st->HandRtrm.get(), ai->m_SittingSeat->transform()}},
               {A::Danberu, {st->HandLtrm.get(), st->HandRtrm.get()}},
               {A::Eat02, {st->HandLtrm.get(), st->HandRtrm.get()}},
               {A::ReadBook, {ai->m_SittingSeat->transform()}}};
  for (const Case& c : cases) {
    ai->ActionCheck(c.action, true);
    ASSERT_EQ(ai->WillDestoryObj.size(), c.anchors.size()) << static_cast<int>(c.action);
    for (size_t i = 0; i < c.anchors.size(); ++i)
      EXPECT_EQ(ai->WillDestoryObj[i]->transform()->parent(), c.anchors[i]) << static_cast<int>(c.action) << " " << i;
    // With two props it is the last one made that counts as the current one.
    EXPECT_EQ(ai->GetWillDestroyObj(), ai->WillDestoryObj.back().get());
    // Copied first, because the reset empties the brain's list and the props could no longer be
    // looked at.
    std::vector<engine::Handle<GameObject>> props = ai->WillDestoryObj;
    ai->WillDestroyObjReset();
    EXPECT_TRUE(ai->WillDestoryObj.empty());
    // The props still exist after the reset; they are inactive and can be handed out again.
    for (auto& p : props) EXPECT_FALSE(p->activeSelf()) << "back in the pool";
  }
}

TEST_F(ActionTest, SleepingLiesDownOnTheTimetableBed) {
  CharacterAI* ai = Npc();
  GameObject* bed = GameObject::Create("Bed");
  auto* sleepObj = bed->AddComponent<game::SleepObject>();
  // The bed comes from the timetable through this field, as SitEventObj does for a seat.
  ai->SleepEventObj = sleepObj;
  MarkUncompleted(ai);
  ai->isActionMode = A::Sleep;
  ai->ActionCheck(A::Sleep, false);
  auto* sleep = ai->GetComponent<game::Sleep>();
  EXPECT_TRUE(sleep->IsActive());
  EXPECT_EQ(sleep->m_SleepObject.get(), sleepObj);
  EXPECT_EQ(ai->GetComponent<game::ChatEvent>()->str_Aisatu, "zzz...");
  EXPECT_EQ(ai->isActionMode, A::None) << "cleared even without Reset";
  EXPECT_TRUE(Completed(ai));
}

// ---- talking

TEST_F(ActionTest, TalkLinesComeFourSecondsApartAndTheTalkCompletesAfterTheLastWait) {
  CharacterAI* ai = Npc();
  auto* chat = ai->GetComponent<game::ChatEvent>();
  chat->ComeNearTalk = true;
  ai->chatstr = {"one", "two", "three"};
  MarkUncompleted(ai);
  // The count also picks the line, so the 7 from MarkUncompleted would lie beyond the three lines.
  ai->ChatCnt = 0;
  std::vector<int> said;
  int gestures = 0, completedAt = -1;
  // About 604 calls are expected: the first line at once, then three waits of about 201 calls
  // each. 1000 leaves room and still ends the loop if the talk never does.
  for (int step = 1; step <= 1000 && completedAt < 0; ++step) {
    const int before = ai->ChatCnt;
    // The gesture is stopped after each call, so one that is started again would be counted again.
    const bool wasGesturing = Upper(ai) == "TalkArmUp";
    ai->ActionCheck(A::TalkArmUp, true);
    if (!wasGesturing && Upper(ai) == "TalkArmUp") ++gestures;
    ai->GetComponent<game::GenericAnime>()->StopGenericAnime();
    // A count that grows by exactly one means a line was said on this call; waiting leaves it as
    // it is.
    if (ai->ChatCnt == before + 1) said.push_back(step);
    if (step > 1 && ai->ChatCnt == 0) completedAt = step;
    if (ai->ChatCnt > 0) EXPECT_FALSE(chat->ComeNearTalk) << "greetings are off while talking";
  }
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(said[0], 1);
  // 4 s / 0.02 s = 200 waiting calls, and the line comes on the next. One call either way is
  // allowed because adding 0.02 up is not exact.
  EXPECT_NEAR(said[1] - said[0], 201, 1) << "4 s of 0.02 s steps, then the line";
  EXPECT_NEAR(said[2] - said[1], 201, 1);
  EXPECT_NEAR(completedAt - said[2], 201, 1) << "on the step after the third line's wait";
  EXPECT_EQ(gestures, 1) << "the gesture comes before the first line only";
  EXPECT_TRUE(chat->ComeNearTalk) << "the completion gives the greetings back";
  EXPECT_EQ(ai->isActionMode, A::None) << "the talk is not cleared, but the completion with nothing queued ends it";
}

TEST_F(ActionTest, AThrottledTalkSaysOneLineAndCompletes) {
  CharacterAI* ai = Npc();
  ai->chatstr = {"one", "two", "three"};
  ai->LoopControl = true;
  // The factor is how many steps one call stands for. The count goes from 0 to 0 + 1 + 150 = 151,
  // past all three lines, so only the wait is left.
  ai->LoopControlBai = 150;
  MarkUncompleted(ai);
  ai->ChatCnt = 0;
  ai->ActionCheck(A::Talk1, true);
  EXPECT_EQ(ai->ChatCnt, 151) << "150 lines skipped with the one said";
  int steps = 1;
  while (!Completed(ai) && steps < 10) {
    ai->ActionCheck(A::Talk1, true);
    ++steps;
  }
  EXPECT_TRUE(Completed(ai));
  // The wait that takes about 200 calls unthrottled is over within four here.
  EXPECT_LE(steps, 4);
}

// ---- turning

TEST_F(ActionTest, CompassTurnsTakeFourDegreeStepsTheNegativeWay) {
  // The yaw falls by 4 degrees a call, so east takes the long way: 67 * 4 = 268 and 360 - 268 =
  // 92. Turns stop near the point and do not snap to it: south ends at 184, 4 degrees off. North
  // takes one step as well and ends at 356.
  struct Case {
    A action;
    int steps;
    float yaw;
  } cases[] = {{A::RotateE, 67, 92}, {A::RotateS, 44, 184}, {A::RotateW, 22, 272}, {A::RotateN, 1, 356}};
  for (const Case& c : cases) {
    CharacterAI* ai = Npc();
    ai->isActionMode = c.action;
    int steps = 0;
    while (ai->isActionMode == c.action && steps < 200) {
      ai->ActionCheck(c.action, true);
      ++steps;
    }
    EXPECT_EQ(steps, c.steps) << static_cast<int>(c.action);
    EXPECT_NEAR(engine::Mathf::Repeat(ai->transform()->eulerAngles().y, 360), c.yaw, 0.01f);
    engine::Destroy(ai->gameObject());
  }
  CharacterAI* ai = Npc();
  // Throttled calls are too rare for a turn in steps, so the yaw is set to exactly 90 in one call.
  ai->LoopControl = true;
  ai->isActionMode = A::RotateE;
  ai->ActionCheck(A::RotateE, true);
  EXPECT_EQ(ai->isActionMode, A::None) << "a throttled brain turns at once";
  EXPECT_NEAR(ai->transform()->eulerAngles().y, 90, 0.01f);
}

TEST_F(ActionTest, TurningToTheTargetsFacingEndsForEveryStartingDifference) {
  CharacterAI* ai = Npc();
  Transform* target = Point("Facing");
  ai->Agent_Target = target;
  // Apart from 0, none of these angles is a multiple of 5, so 5 degree steps alone never land on
  // the target. A turn that waited for an exact match would go round for good.
  for (float want = 0; want < 360; want += 7.3f) {
    target->SetRotation(engine::Quaternion::Euler(0, want, 0));
    ai->transform()->SetRotation(engine::Quaternion::identity());
    ai->isActionMode = A::RotateToTargetRotation;
    int steps = 0;
    while (ai->isActionMode != A::None && steps < 200) {
      ai->ActionCheck(A::RotateToTargetRotation, true);
      ++steps;
    }
    // 360 / 5 = 72 steps for a whole turn, plus the one that finds it finished.
    EXPECT_LE(steps, 73) << want << ": a whole turn in 5 degree steps at most";
    // DeltaAngle measures across the wrap, so 359.8 and 0.1 count as 0.3 degrees apart.
    EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(ai->transform()->eulerAngles().y, want)), 0.6f) << want;
  }
}

TEST_F(ActionTest, TurningToTheTargetEndsFacingIt) {
  CharacterAI* ai = Npc();
  // Five east and five north give a yaw of 45. The height of 3 must not tilt the body, which is
  // why the pitch is checked too.
  ai->Agent_Target = Point("Friend", {5, 3, 5});
  ai->isActionMode = A::RotateToTarget;
  int steps = 0;
  while (ai->isActionMode != A::None && steps < 2000) {
    ai->ActionCheck(A::RotateToTarget, true);
    ++steps;
  }
  EXPECT_LT(steps, 2000);
  EXPECT_NEAR(ai->transform()->eulerAngles().y, 45, 0.1f);
  EXPECT_NEAR(ai->transform()->eulerAngles().x, 0, 0.1f) << "the aim is at the body's own height";
  // A target right overhead: nothing to turn to, and no facing that is not a number.
  ai->Agent_Target = Point("Overhead", ai->transform()->position() + Vector3{0, 3, 0});
  ai->isActionMode = A::RotateToTarget;
  // With the height left out, the direction to the target has length zero. The action must end
  // there and leave the yaw of 45 from the turn before.
  ai->ActionCheck(A::RotateToTarget, true);
  EXPECT_EQ(ai->isActionMode, A::None);
  EXPECT_NEAR(ai->transform()->eulerAngles().y, 45, 0.1f);
}

// ---- rooms and the automatic seat

TEST_F(ActionTest, ALaterRoomWordOverridesAnEarlierOne) {
  // Later means later in the order in which the words are tested, not in the title: "Go_Tosyo_PC"
  // gives Tosyo although PC stands last, and "Go_Kateika_Rika" gives Rika. A word at the very
  // start does not count, so "Rika_Go" leaves the room as it was.
  struct Case {
    const char* title;
    Room expected;
  } cases[] = {{"Go_Kateika", Room::Kateika},  {"Go_Kateika_Rika", Room::Rika}, {"Go_Classroom_Kateika", Room::Classroom},
               {"Go_Tosyo_PC", Room::Tosyo},  {"Go_Kyoshitsu", Room::Classroom}, {"Rika_Go", Room::Bijutsu},
               {"Go_Ongaku_Bijutsu", Room::Ongaku}};
  for (const Case& c : cases) {
    CharacterAI* ai = Npc();
    // A room set beforehand shows the difference between a title that names a room and one that
    // leaves it alone.
    ai->isRoom = Room::Bijutsu;
    EXPECT_EQ(ai->GetRoomFromAITitle(c.title), c.expected) << c.title;
    EXPECT_EQ(ai->isRoom, c.expected) << c.title;
    engine::Destroy(ai->gameObject());
  }
}

// If the current title names no room, SitSeatAuto looks through earlier titles of the day but not
// the one at index 0. The only title with a room is put there, so no room is found and nothing may
// change.
TEST_F(ActionTest, AutomaticSeatWithoutARoomDoesNothing) {
  auto* chairs = GameObject::Create("ChairManager")->AddComponent<game::ChairManager>();
  for (int i = 0; i < 16; ++i) chairs->PCChair.emplace_back(Seat("PCChair" + std::to_string(i)));
  CharacterAI* ai = Npc();
  auto* runner = RunnerOf(ai);
  auto entry = [](const std::string& title) {
    auto e = std::make_shared<game::CharacterAI_Time::NextMove>();
    e->title = title;
    return e;
  };
  runner->SetNextMove(std::make_shared<game::CharacterAI_Time::NextMoveList>(
      game::CharacterAI_Time::NextMoveList{entry("Go_PC_Lesson"), entry("Break")}));
  runner->NowState = 0;
  ai->AItitle = "Break";
  const Vector3 at = ai->transform()->position();
  ai->SitSeatAuto(true);
  EXPECT_FALSE(ai->m_SittingSeat) << "index 0 is never read for a room";
  EXPECT_EQ(ai->transform()->position(), at);
  EXPECT_EQ(ai->isRoom, Room::None);
  // Now index 0 is the entry just before the current one, the nearest place to look, and still it
  // is left out.
  runner->NowState = 1;
  ai->AItitle = "Go_Break";
  ai->SitSeatAuto(true);
  EXPECT_FALSE(ai->m_SittingSeat) << "index 0 is never read, even with NowState 1";
}

TEST_F(ActionTest, AutomaticSeatWalksToTheSeatInItsOwnRoute) {
  auto* chairs = GameObject::Create("ChairManager")->AddComponent<game::ChairManager>();
  for (int i = 0; i < 16; ++i) chairs->PCChair.emplace_back(Seat("PCChair" + std::to_string(i), {2, 0, 2}));
  CharacterAI* ai = Npc();
  auto* runner = RunnerOf(ai);
  // The search needs this layout: e0 fills index 0, which is not read, e1 names the room, and e2
  // is the current entry without a room word.
  auto e0 = std::make_shared<game::CharacterAI_Time::NextMove>();
  auto e1 = std::make_shared<game::CharacterAI_Time::NextMove>();
  e1->title = "Go_PC_Lesson";
  auto e2 = std::make_shared<game::CharacterAI_Time::NextMove>();
  e2->title = "Sit_Down";
  auto route = std::make_shared<game::CharacterAI_Time::PointList>();
  route->emplace_back(Point("Stair"));
  route->emplace_back(Point("Door"));
  e2->PatrolPoint = route;
  runner->SetNextMove(std::make_shared<game::CharacterAI_Time::NextMoveList>(
      game::CharacterAI_Time::NextMoveList{e0, e1, e2}));
  runner->NowState = 2;
  ai->AItitle = e2->title;
  // The brain holds its own copy of the points, while the entry and this test share the list
  // behind route.
  ai->PatrolPoint = *route;
  ai->SitSeatAuto(false);
  // The body has number 5, so its in-class index is 4.
  game::SitObject* seat = chairs->PCChair[4].get();
  EXPECT_EQ(ai->isRoom, Room::PC) << "the room from an earlier title of the day";
  EXPECT_EQ(ai->m_SittingSeat.get(), seat);
  ASSERT_EQ(ai->PatrolPoint.size(), 1u);
  EXPECT_EQ(ai->PatrolPoint[0].get(), seat->transform());
  EXPECT_TRUE(ai->Patrol);
  EXPECT_EQ(ai->isMoveMode, CharacterAI::MoveMode::Goto);
  // The timetable's list is used again whenever the entry runs; if the seat were written into it,
  // the way over the stairs would be lost.
  ASSERT_EQ(route->size(), 2u);
  EXPECT_EQ((*route)[0]->gameObject()->name, "Stair") << "the entry's route is not written";
  EXPECT_FALSE(ai->m_MySeat) << "only a classroom seat becomes the own seat";
}

// ---- eating and drinking from the bag

TEST_F(ActionTest, BagMealsHealAndOnlyEatingLowersHunger) {
  // Hunger falls by value / 20 with the fraction cut off: 100 gives 5 and 390 gives 19, not 19.5.
  // Recovery is a separate number, so the 390 meal heals nothing. A drink leaves hunger alone.
  struct Case {
    bool drink;
    int value, recovery, hungerDrop;
  } cases[] = {{false, 100, 10, 5}, {false, 390, 0, 19}, {true, 100, 10, 0}};
  for (const Case& c : cases) {
    CharacterAI* ai = Npc();
    auto* st = ai->GetComponent<CharacterStatus>();
    auto* health = ai->GetComponent<packages::controller::Health>();
    // Starting at 50 lets a recovery of 10 show as 60.
    health->SetCurrentHealth(50);
    GameObject* food = GameObject::Create("Food");
    auto* item = food->AddComponent<game::ItemSub>();
    item->type = c.drink ? game::ItemSub::Type::Drink : game::ItemSub::Type::Eat;
    item->value = c.value;
    item->Recovery = c.recovery;
    // Inactive like an item lying in the bag; the meal has to switch it on.
    food->SetActive(false);
    st->items = {engine::Handle<game::ItemSub>(item)};
    st->Hungry = 50;
    if (c.drink)
      ai->Drink();
    else
      ai->Eat();
    EXPECT_EQ(st->Hungry, 50 - c.hungerDrop) << c.value;
    EXPECT_FLOAT_EQ(health->currentHealth(), 50.0f + static_cast<float>(c.recovery));
    EXPECT_TRUE(st->items.empty()) << "the item left the bag";
    EXPECT_TRUE(food->activeSelf()) << "shown in the hand";
    EXPECT_EQ(Upper(ai), c.drink ? "drink_stand" : "eat_stand");
    EXPECT_FLOAT_EQ(ai->StopTalkWait, 3.0f);
    engine::Destroy(ai->gameObject());
  }
}

// ---- dance hooks

TEST_F(ActionTest, TheDanceRestartsOnlyWhileTheActionIsStillTheDance) {
  for (bool stillDancing : {true, false}) {
    CharacterAI* ai = Npc();
    ai->isActionMode = A::DanceRotate;
    // Starts a delayed call of 3.1 s, so 3.0 s is still too early and 3.2 s is past it.
    ai->DanceRotateRestartInvoke();
    RunFor(3.0f, kStep);
    EXPECT_EQ(Upper(ai), "") << "not before 3.1 s";
    // Setting the field cancels nothing: the pending call still fires and has to look at the
    // action at that moment.
    if (!stillDancing) ai->isActionMode = A::Stand;
    RunFor(0.2f, kStep);
    EXPECT_EQ(Upper(ai), stillDancing ? "DanceRotate" : "") << stillDancing;
    engine::Destroy(ai->gameObject());
  }
}

TEST_F(ActionTest, TheDancesEndGivesASwitchedOffBrainItsActionAndSeatBack) {
  CharacterAI* ai = Npc();
  // The BU fields hold the action and seat flag to put back when the dance ends.
  ai->isActionModeBU = A::SitNote;
  ai->SitFlagBU = true;
  ai->isActionMode = A::Dancing;
  ai->DanceEnd_AIActive();
  EXPECT_TRUE(ai->enabled());
  // Disabled ends up true on a brain that is switched on, so the flag must not be read as the
  // opposite of enabled().
  EXPECT_TRUE(ai->Disabled);
  EXPECT_EQ(ai->isActionMode, A::SitNote);
  EXPECT_TRUE(ai->SitFlag);
  ai->isActionMode = A::Stand;
  // The brain is on now, so this call must leave Stand alone and not put SitNote back a second
  // time.
  ai->DanceEnd_AIActive();
  EXPECT_EQ(ai->isActionMode, A::Stand) << "an enabled brain is left as it is";
}

// ---- the delayed completion

TEST_F(ActionTest, ADelayedCompletionDoesNotCompleteTheEntryThatFollowed) {
  game::CharacterAI_Time::s_UseTestClock = true;
  // At 9:00 sharp the 8 to 9 window is already closed and the 9 to 10 one open, so Next moves on
  // to the break.
  game::CharacterAI_Time::s_TestTime = 9 * 3600.0f;
  CharacterAI* ai = Npc();
  auto* runner = RunnerOf(ai);
  auto entry = [](const std::string& title, int from, int to) {
    auto e = std::make_shared<game::CharacterAI_Time::NextMove>();
    e->title = title;
    e->MoveMode = CharacterAI::MoveMode::None;
    e->BeginTimes = std::make_shared<game::CharacterAI_Time::Times>(from, 0, 0);
    e->EndTimes = std::make_shared<game::CharacterAI_Time::Times>(to, 0, 0);
    e->CompliteNext = false;
    return e;
  };
  auto list = std::make_shared<game::CharacterAI_Time::NextMoveList>(
      game::CharacterAI_Time::NextMoveList{entry("Sit_Lesson", 8, 9), entry("Break", 9, 10)});
  runner->SetNextMove(list);
  runner->NowState = 0;
  (*list)[0]->Run_______________________ = true;
  // The call belongs to the entry that is current now, the lesson, and must be dropped if another
  // one runs when it fires.
  ai->CheckCompliteAfter(2.0f);
  // The lesson's window has closed: the next entry takes over before the call fires.
  ASSERT_TRUE(runner->Next(false));
  ASSERT_EQ(runner->NowState, 1);
  // Marked only after the switch, so whatever Next did to mode and count can't pass for a
  // completion.
  MarkUncompleted(ai);
  RunFor(2.2f, kStep);
  EXPECT_FALSE(Completed(ai)) << "the break is not completed by the lesson's call";
  EXPECT_FALSE((*list)[1]->Complited);
  ai->CheckCompliteAfter(0.5f);
  RunFor(0.6f, kStep);
  EXPECT_TRUE(Completed(ai)) << "a call made for the current entry completes it";
}

// ---- horses and trophies

TEST_F(ActionTest, ASearchForAHorseWritesOnlyTheBrainsOwnRoute) {
  CharacterAI* ai = Npc();
  // The horse that is found is handed to this component, so the body needs one before the search.
  auto* ride = ai->gameObject()->AddComponent<packages::controller::Ride>();
  (void)ride;
  testing_support::LogCapture log;
  // The search runs only on counter value 10. It stays at 10 over both calls, so both of them
  // search and a second log line would show.
  game::SystemManager::FrameCnt = 10;
  ai->isActionMode = A::SearchHorse;
  ai->ActionCheck(A::SearchHorse, true);
  ai->ActionCheck(A::SearchHorse, true);
  EXPECT_EQ(log.Count("no riding club"), 1) << "logged once";
  EXPECT_EQ(ai->isActionMode, A::SearchHorse) << "it waits for a club";
  GameObject* horse = GameObject::Create("Horse");
  auto* rideable = horse->AddComponent<packages::controller::RideableObject>();
  CharacterAI::HorseSearch = [rideable] { return rideable; };
  // An empty route: the horse gets a slot of its own.
  ai->PatrolPoint.clear();
  // The horse can be found by now, so only the counter holds the search back.
  game::SystemManager::FrameCnt = 9;
  ai->ActionCheck(A::SearchHorse, true);
  EXPECT_EQ(ai->isActionMode, A::SearchHorse) << "not on counter value 9";
  game::SystemManager::FrameCnt = 10;
  ai->ActionCheck(A::SearchHorse, true);
  EXPECT_EQ(ai->isActionMode, A::None);
  ASSERT_EQ(ai->PatrolPoint.size(), 1u);
  EXPECT_EQ(ai->PatrolPoint[0].get(), horse->transform());
  EXPECT_EQ(ai->isMoveMode, CharacterAI::MoveMode::Goto) << "the queued walk to the horse";
  EXPECT_EQ(ride->rideableObject(), rideable);
  // A route from the timetable stays as it was.
  game::CharacterAI_Time::PointList entryRoute{engine::Handle<Transform>(Point("Stable")),
                                               engine::Handle<Transform>(Point("Field"))};
  ai->PatrolPoint = entryRoute;
  // The action is passed as an argument, so it runs although isActionMode was cleared by the last
  // search.
  ai->ActionCheck(A::SearchHorse, true);
  // The horse takes the place of the first point and the rest of the brain's route stays. The list
  // it was copied from must not change, since the timetable would use it again.
  EXPECT_EQ(ai->PatrolPoint[0].get(), horse->transform());
  EXPECT_EQ(ai->PatrolPoint[1]->gameObject()->name, "Field");
  EXPECT_EQ(entryRoute[0]->gameObject()->name, "Stable");
}

TEST_F(ActionTest, TheTrophyCheckClearsOnlyATrophyTheTitleNames) {
  auto* sm = GameObject::Create("SystemManager")->AddComponent<game::SystemManager>();
  auto* trophies = GameObject::Create("TrophyManager")->AddComponent<game::TrophyManager>();
  const int kokugo = static_cast<int>(game::Trophy::ID::Jugyou_Kokugo);
  trophies->trophys.push_back({kokugo, false, false, false});
  GameObject* player = content::MakeCharacterBody("Player", {0, 0, -3}, 0, 8, 1, engine::Color::gray(), "Player");
  sm->m_Character = player;
  Step(1, kStep);
  auto* playerSit = player->GetComponent<game::Sit>();
  // The player sits and the teacher counts as rendered for each title, so the title alone decides
  // between the cases.
  ASSERT_TRUE(playerSit->SitDownOn(Seat("Bench")));
  CharacterAI* ai = Npc("Teacher", 120);
  ai->GetComponent<CharacterStatus>()->m_IsRendered->isRendered = true;
  // The title must match a trophy's name in full: "Jugyou_Kokugo_Teach" clears nothing though it
  // begins with one. The matching case stands last because the trophy stays cleared, and later
  // cases would read true.
  struct Case {
    const char* title;
    bool cleared;
    bool logged;
  } cases[] = {{"Jugyou_Kokugo_Teach", false, true}, {"", false, true}, {"None", false, true},
               {"Jugyou_Kokugo", true, false}};
  for (const Case& c : cases) {
    testing_support::LogCapture log;
    ai->AItitle = c.title;
    MarkUncompleted(ai);
    ai->ActionCheck(A::CheckTrophy, true);
    // The entry completes whether or not a trophy is named, so a wrong title can't hold up the
    // timetable.
    EXPECT_TRUE(Completed(ai)) << c.title;
    EXPECT_EQ(trophies->MissionCheck(kokugo), c.cleared) << c.title;
    EXPECT_EQ(log.Contains("names no trophy"), c.logged) << c.title;
  }
}

}  // namespace
