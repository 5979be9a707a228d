// The small scene components for characters: the start freeze and its delayed
// switches, one-per-frame showing, hiding at start, the point mover's arrival
// test, speed volumes, the generic-animation player, the school path sender,
// the survey marker, and the placeholder pool with its placeholders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/TownScene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/CharacterIK.h"
#include "packages/controller/Generic.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/spline/PathContainer.h"
#include "packages/spline/SplineMove.h"
#include "people/AI_SpeedUpTrigger.h"
#include "people/AnimeGenericPlayTest.h"
#include "people/CharacterAI.h"
#include "people/CharacterActiveManager.h"
#include "people/CharacterFreezeOnStart.h"
#include "people/CharacterPointManager.h"
#include "people/CharacterUnActiveOnStart.h"
#include "people/IsRenderedDummy.h"
#include "people/MobWayPointSearch.h"
#include "people/ObjectMovePoint.h"
#include "people/ZahyoTyousa.h"
#include "tests/support/Support.h"
#include "visibility/IsRendered.h"

using engine::GameObject;
using engine::Vector3;
using game::CharacterAI;
using testing_support::LogCapture;

namespace {

// Delays in seconds turn into frame counts with this step: 50 frames make one second.
constexpr float kStep = 0.02f;  // one physics step per frame

// Shared base for the tests below. Body builds a complete character with its mesh child and
// components, and Point makes a bare object that serves as a target or waypoint.
class SceneComponentsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
  }
  GameObject* Body(const std::string& name, const Vector3& at = {}, const std::string& tag = "Character 1") {
    return content::MakeCharacterBody(name, at, 0, 30, 0, engine::Color::gray(), tag);
  }
  GameObject* Point(const std::string& name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go;
  }
};

TEST_F(SceneComponentsTest, TheStartFreezeAppliesEachFlagInItsFirstFrameAndTheDelayedOnesOnTime) {
  // Each row changes one flag from its default. The expectations read the component's own fields
  // instead of the row, so they cover the defaults of all the other flags too, and a changed
  // default needs no new numbers here.
  const struct {
    const char* flag;
    bool value;
  } cases[] = {{"", false},  // the defaults alone
               {"RigidbodyFreeze", false}, {"RigidbodyCCOFF", false}, {"AIOFF", false},          {"IsRenderOFF", true},
               {"MeshON", true},           {"AnimatorOFF", false},    {"ColliderONAfterStart", true}, {"CharacterIK_OFF", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    GameObject* body = Body(std::string("Frozen_") + c.flag);
    auto* ai = body->GetComponent<CharacterAI>();
    GameObject* mesh = body->transform()->Find("Mesh")->gameObject();
    ai->Mesh_ = mesh;
    // Mesh and collider start switched off, so that MeshON and ColliderONAfterStart have something
    // visible to switch on.
    mesh->SetActive(false);
    auto* capsule = body->GetComponent<engine::CapsuleCollider>();
    capsule->SetEnabled(false);
    auto* freeze = body->AddComponent<game::CharacterFreezeOnStart>();
    if (*c.flag) ASSERT_TRUE(freeze->SetFlag(c.flag, c.value));
    Step(1, kStep);
    const bool aiOff = freeze->AIOFF;
    EXPECT_FALSE(freeze->enabled()) << "done in its first frame";
    EXPECT_EQ(body->GetComponent<engine::Rigidbody>()->constraints() == engine::RigidbodyConstraints::FreezeAll,
              freeze->RigidbodyFreeze);
    EXPECT_EQ(body->GetComponent<packages::controller::RigidbodyCharacterController>()->enabled(), !freeze->RigidbodyCCOFF);
    EXPECT_EQ(body->GetComponent<engine::Animator>()->enabled(), !freeze->AnimatorOFF);
    EXPECT_EQ(mesh->activeSelf(), freeze->MeshON);
    EXPECT_EQ(body->GetComponent<packages::controller::CharacterIK>()->enabled(), !freeze->CharacterIK_OFF);
    // In the first second the brain component stays enabled and is held back only by its loopWait.
    // The component itself is switched off later, at the one second mark, and loopWait is then
    // back at 0.
    EXPECT_EQ(ai->loopWait > 0, aiOff) << "the brain waits while the freeze holds it";
    // Just before one second nothing delayed has happened yet.
    Step(45, kStep);
    EXPECT_TRUE(ai->enabled());
    EXPECT_FALSE(capsule->enabled());
    // Counted from the first frame, 45 steps are 0.90 s, these 6 reach 1.02 s and the 5 further
    // down reach 1.12 s. The three checks thus fall before 1 s, between 1 s and 1.1 s, and after
    // 1.1 s. Keep them inside those windows when a delay or kStep changes.
    Step(6, kStep);  // past 1 s
    EXPECT_EQ(ai->enabled(), !aiOff);
    if (aiOff) EXPECT_EQ(ai->loopWait, 0);
    EXPECT_EQ(capsule->enabled(), freeze->ColliderONAfterStart);
    auto* seen = mesh->GetComponent<game::IsRendered>();
    EXPECT_TRUE(seen->enabled()) << "the visibility switch waits 1.1 s";
    Step(5, kStep);
    EXPECT_EQ(seen->enabled(), !freeze->IsRenderOFF);
    engine::Destroy(body);
    Step(1, kStep);
  }
  // SetFlag reports an unknown name by returning false, and it works on a component that belongs
  // to no object.
  game::CharacterFreezeOnStart probe;
  EXPECT_FALSE(probe.SetFlag("Frozen", true));
}

TEST_F(SceneComponentsTest, ListedCharactersAppearOnePerFrameAndAStartHiderHidesOnce) {
  std::vector<GameObject*> people;
  // Made inactive, listed, then woken: as a scene sets one up.
  GameObject* showerObj = GameObject::Create("Shower");
  // The component must not wake before its list is filled: Max is already 3 right after
  // SetActive(true), with no frame in between, so the count is taken on waking.
  showerObj->SetActive(false);
  auto* shower = showerObj->AddComponent<game::CharacterActiveManager>();
  for (int k = 0; k < 3; ++k) {
    people.push_back(GameObject::Create("Person" + std::to_string(k)));
    people.back()->SetActive(false);
    shower->ActiveCharacters.emplace_back(people.back());
  }
  showerObj->SetActive(true);
  EXPECT_EQ(shower->Max, 3);
  GameObject* hider = GameObject::Create("Hider");
  auto* unactive = hider->AddComponent<game::CharacterUnActiveOnStart>();
  // After frame f exactly the first f people are shown, for example persons 0 and 1 after frame 2.
  // Checking the others as well catches two appearing in one frame.
  for (int f = 1; f <= 3; ++f) {
    Step(1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(people[static_cast<size_t>(k)]->activeSelf(), k < f) << "frame " << f;
  }
  EXPECT_FALSE(shower->enabled());
  EXPECT_EQ(shower->Cnt, 3);
  EXPECT_FALSE(hider->activeSelf());
  EXPECT_TRUE(unactive->Started);
  // Shown again by someone else, it stays shown.
  hider->SetActive(true);
  Step(2);
  EXPECT_TRUE(hider->activeSelf());
  // This object is active from the beginning, so the component wakes with an empty list and is
  // already disabled when AddComponent returns.
  auto* empty = GameObject::Create("Nobody")->AddComponent<game::CharacterActiveManager>();
  EXPECT_FALSE(empty->enabled()) << "with nobody listed it switches itself off";
}

TEST_F(SceneComponentsTest, ThePointMoverTestsArrivalEverySkipFramePlusOneStepsAndNeverOvershoots) {
  // Point A lies 0.1 m off (5 steps at 0.02 m); "arrived" is a squared distance below 0.05.
  const struct {
    bool loop;
    int skip;
    int leavesAt;   // the step at which it heads for B
    bool onPoint;   // standing on A when it leaves
  } cases[] = {{false, 10, 11, true}, {true, 10, 11, true}, {false, 6, 7, true}, {false, 0, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " skip " << c.skip);
    GameObject* go = GameObject::Create("Cart");
    auto* mover = go->AddComponent<game::ObjectMovePoint>();
    mover->Loop = c.loop;
    mover->SkipFrame = c.skip;
    mover->speed = 1;
    GameObject* a = Point("A", {0.1f, 0, 0});
    GameObject* b = Point("B", {0.1f, 0, 0.5f});
    mover->MovePoints = {a->transform(), b->transform()};
    int leftAt = -1;
    bool onPoint = false;
    for (int s = 1; s <= 12 && leftAt < 0; ++s) {
      Step(1, kStep);
      // The small margin is for float rounding only; a step that went past the point would exceed
      // it by far.
      EXPECT_LE(go->transform()->position().x, 0.1f + 1e-5f) << "step " << s;
      if (mover->pnum == 1) {
        leftAt = s;
        onPoint = (go->transform()->position() - a->transform()->position()).magnitude() < 1e-4f;
      }
    }
    EXPECT_EQ(leftAt, c.leavesAt);
    EXPECT_EQ(onPoint, c.onPoint);
    // B is about 0.5 m from A, or 25 steps, so 100 steps leave ample time for the skipped arrival
    // tests as well.
    Step(100, kStep);  // on to B and past the end of the list
    EXPECT_EQ(mover->enabled(), c.loop);
    if (!c.loop) {
      // Without Loop the index ends one past the last point, at 2 for two points, and the mover
      // disables itself. The distance check uses the mover's own arrival limit, because it may
      // stop up to about 0.22 m short of B.
      EXPECT_EQ(mover->pnum, 2);
      EXPECT_LT((go->transform()->position() - b->transform()->position()).sqrMagnitude(), 0.05f) << "stopped at B";
    }
    // A run under way is not restarted; one from the first point is.
    mover->pnum = 1;
    mover->SetEnabled(false);
    // MoveStart goes by pnum: with 1 it leaves the mover disabled, and with 0 it enables the mover
    // and clears the skip counter. The leftover scnt of 4 below makes that clearing visible.
    mover->MoveStart();
    EXPECT_FALSE(mover->enabled());
    mover->pnum = 0;
    mover->scnt = 4;
    mover->MoveStart();
    EXPECT_TRUE(mover->enabled());
    EXPECT_EQ(mover->scnt, 0);
    for (GameObject* o : {go, a, b}) engine::Destroy(o);
    Step(1, kStep);
  }
}

TEST_F(SceneComponentsTest, ThePointMoverTurnsTowardItsPointAtMostSpeedOverTwentyRadiansASecond) {
  GameObject* go = GameObject::Create("Float");
  auto* mover = go->AddComponent<game::ObjectMovePoint>();
  mover->LookAtNextPoint = true;
  mover->speed = 2;
  // The point lies at a right angle to the starting direction and far off, so in this short run
  // the turn rate sets the limit and not the target.
  mover->MovePoints = {Point("East", {50, 0, 0})->transform()};
  Step(10, kStep);
  // Rounding can push the dot product slightly beyond 1, where acos would return NaN, hence the
  // clamp.
  const float turned = std::acos(std::clamp(engine::Vector3::Dot(go->transform()->forward(), {0, 0, 1}), -1.0f, 1.0f));
  // Speed 2 over 20 gives 0.1 radians a second; ten steps of 0.02 s are 0.2 s, so the expected
  // turn is 0.02 radians.
  EXPECT_NEAR(turned, 10 * 2.0f / 20.0f * kStep, 1e-3f);
}

TEST_F(SceneComponentsTest, ASpeedVolumeSetsTheSpeedOnlyForTownCharacters) {
  // The speed goes to the brain on the volume's own object, not to the one that walks in. That is
  // why walkerSped is false in each row and volumeSped is true only where the volume is itself a
  // character.
  const struct {
    const char* what;
    const char* tag;
    bool volumeHasBrain;
    bool walkerSped, volumeSped;
  } cases[] = {{"a town character walks into a standing volume", "Character 1", false, false, false},
               {"the player walks in", "Player", false, false, false},
               {"a volume carried by a brain", "Character 1", true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* walker = Body("Walker", {}, c.tag);
    GameObject* volume = c.volumeHasBrain ? Body("Carrier", {5, 0, 0}) : GameObject::Create("Volume");
    auto* trigger = volume->AddComponent<game::AI_SpeedUpTrigger>();
    trigger->speed = 1.75f;
    Step(1);
    // The callback is called by hand with the walker's collider, so the result does not depend on
    // the two bodies really overlapping.
    trigger->OnTriggerEnter(walker->GetComponent<engine::CapsuleCollider>());
    const float walkerSpeed = walker->GetComponent<CharacterAI>()->Speed;
    EXPECT_EQ(walkerSpeed == 1.75f, c.walkerSped);
    // A plain volume has no brain, so there is no speed of its own to compare.
    if (auto* own = volume->GetComponent<CharacterAI>()) EXPECT_EQ(own->Speed == 1.75f, c.volumeSped);
    engine::Destroy(walker);
    engine::Destroy(volume);
    Step(1);
  }
}

TEST_F(SceneComponentsTest, TheGenericPlayerStartsItsStateAtStartAndOnReplay) {
  GameObject* body = Body("Dancer");
  auto* dance = body->AddComponent<packages::controller::Generic>();
  dance->GenericName = "Dance";
  dance->m_BaseStateName = "Idle";
  dance->m_Concurrent = true;  // beside the fall of a body with no ground under it
  auto* player = body->AddComponent<game::AnimeGenericPlayTest>();
  // The player finds its ability by this name, so it has to equal the GenericName given to the
  // ability above.
  player->GenericName = "Dance";
  Step(2);
  EXPECT_TRUE(dance->IsActive());
  dance->StopAbility(true);
  ASSERT_FALSE(dance->IsActive());
  Step(1);
  EXPECT_FALSE(dance->IsActive()) << "not again without a replay";
  // ReplayON is a single request: the player starts the ability in the next frame and clears the
  // flag, so one setting gives one replay.
  player->ReplayON = true;
  Step(1);
  EXPECT_TRUE(dance->IsActive());
  EXPECT_FALSE(player->ReplayON);
}

TEST_F(SceneComponentsTest, ThePathSenderUsesTheSchoolPathAndTheSurveyMarkerLogsItsPosition) {
  LogCapture log;
  GameObject* walker = Body("PathWalker", {0, 0, 0});
  auto* move = walker->AddComponent<packages::spline::SplineMove>();
  auto* search = walker->AddComponent<game::MobWayPointSearch>();
  Step(1);
  // The path does not exist yet. The sender must log this and leave the walker standing; the same
  // component succeeds further down once the path is there, so the lookup belongs to the call and
  // not to the start.
  search->NextWayPoint();
  EXPECT_TRUE(log.Contains("finds no path SchoolIN1"));
  EXPECT_FALSE(move->isMoving());

  GameObject* path = GameObject::Create("SchoolIN1");
  auto* container = path->AddComponent<packages::spline::PathContainer>();
  for (int k = 0; k < 3; ++k) {
    GameObject* wp = Point("SchoolIN1_" + std::to_string(k), {10.0f + 5 * k, 0, 0});
    wp->transform()->SetParent(path->transform(), true);
  }
  // The children have to be parented first, because the points are collected from them at this
  // moment.
  container->SetPointsFromChildren();
  Step(1);
  search->NextWayPoint();
  EXPECT_EQ(move->pathContainer.get(), container);
  EXPECT_FLOAT_EQ(move->speed, game::MobWayPointSearch::PathSpeed);
  // The walker stands at x 0 and the first waypoint at x 10, so it has to travel to the path
  // before following it.
  EXPECT_TRUE(move->moveToPath);
  EXPECT_EQ(move->loopType, packages::spline::SplineMove::LoopType::None);
  EXPECT_TRUE(move->isMoving());

  GameObject* marker = GameObject::Create("Marker");
  marker->transform()->SetPosition({1.5f, 2, -3});
  marker->AddComponent<game::ZahyoTyousa>();
  Step(2);
  // Two frames give two lines, so the marker logs once per frame, with six decimals for each
  // coordinate.
  EXPECT_EQ(log.Count("Pos=(1.500000, 2.000000, -3.000000)"), 2);
}

// Adds a pool with a template placeholder to the character setup. The template must be assigned
// before the Step, since the pool is filled from it when it starts.
class PlaceholderTest : public SceneComponentsTest {
 protected:
  void SetUp() override {
    SceneComponentsTest::SetUp();
    GameObject* dummy = GameObject::Create("Dummy");
    dummy->AddComponent<game::IsRenderedDummy>();
    pool = GameObject::Create("CharacterPointManager")->AddComponent<game::CharacterPointManager>();
    pool->Dummy = dummy;
    Step(1);
  }
  game::CharacterPointManager* pool = nullptr;
};

TEST_F(PlaceholderTest, ThePoolIsMadeIdleAndPlacesAndRemovesPlaceholdersByNumber) {
  // Valid numbers run from 0 to 150. The table below tries both ends and the first number outside
  // on either side.
  ASSERT_EQ(pool->DummyObj.size(), 151u);
  for (auto& d : pool->DummyObj) {
    EXPECT_FALSE(d->activeSelf());
    EXPECT_EQ(d->transform()->position(), Vector3(0, -1, 0));
  }
  EXPECT_FALSE(pool->Dummy->activeSelf());
  // A value of -1 means that nothing has been placed yet.
  EXPECT_EQ(pool->DummyCnt, -1);
  GameObject* mob = Body("MobManIsya", {12, 0, 7});
  const struct {
    int gid;
    bool placed;
  } cases[] = {{-1, false}, {151, false}, {0, true}, {150, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gid);
    const int before = pool->DummyCnt;
    GameObject* d = pool->Add(mob, c.gid);
    EXPECT_EQ(d != nullptr, c.placed);
    // A refused number returns null and leaves the counter as it was, while a placed one sets it:
    // it goes from -1 to 0 and then to 150.
    EXPECT_EQ(pool->DummyCnt, c.placed ? c.gid : before);
    if (!d) continue;
    EXPECT_TRUE(d->activeSelf());
    EXPECT_EQ(d->transform()->position(), Vector3(12, 0, 7));
    EXPECT_EQ(d->GetComponent<game::IsRenderedDummy>()->MobObj.get(), mob);
  }
  // Passing no member for a number is the way to remove its placeholder, which becomes inactive
  // but stays in the pool for reuse.
  pool->Add(nullptr, 150);
  EXPECT_FALSE(pool->DummyObj[150]->activeSelf()) << "removed";
}

TEST_F(PlaceholderTest, APlaceholderWalksThePatrolByElapsedTimeAndHandsBackWhenSeen) {
  GameObject* mob = Body("MobWalker", {0, 0, 0});
  // The brain gets its first frame before its patrol fields are set, so its start cannot overwrite
  // them.
  Step(1);
  auto* ai = mob->GetComponent<CharacterAI>();
  std::vector<GameObject*> pts = {Point("Pa", {2, 0, 0}), Point("Pb", {2, 0, 30})};
  ai->PatrolPoint = {pts[0]->transform(), pts[1]->transform()};
  ai->isPatrolMode = CharacterAI::PatrolMode::Point;
  ai->PatrolLoop = false;
  ai->Patrol = true;
  ai->isPatroled = 0;
  // The target and the index isPatroled describe the same point and must be set together; the
  // placeholder advances both.
  ai->Agent_Target = pts[0]->transform();
  ai->Speed = 0.5f;
  ai->isActionMode = game::ActionMode::Drink;
  // The member is inactive while the placeholder stands in for it, yet its brain is still read and
  // written: patrol progress is kept there, not in the placeholder.
  mob->SetActive(false);
  GameObject* d = pool->Add(mob, 3);
  auto* ph = d->GetComponent<game::IsRenderedDummy>();
  ASSERT_NE(ph, nullptr);

  // 0.2 s later at 0.5 x 10 m/s: 1 m toward the first point, not yet within 1 m.
  // (Called by hand: no frame runs, so the pool's own turn does not move it.)
  ph->LastTime = engine::Time::time() - 0.2f;
  ph->PositionUpdate();
  EXPECT_NEAR(d->transform()->position().x, 1.0f, 1e-3f);
  EXPECT_EQ(ai->isPatroled, 0);
  EXPECT_EQ(ph->isActionModeBU, game::ActionMode::Drink);
  EXPECT_EQ(ph->isMoveMode, ai->isMoveMode);
  // Within a metre: on to the next point.
  ph->LastTime = engine::Time::time() - 0.1f;
  ph->PositionUpdate();
  EXPECT_EQ(ai->isPatroled, 1);
  EXPECT_EQ(ai->Agent_Target.get(), pts[1]->transform());
  // Past the last point of a route that does not loop: the patrol ends.
  d->transform()->SetPosition({2, 0, 29.5f});
  // With no time elapsed the placeholder does not move, so the patrol ends purely because 29.5 is
  // within a metre of the last point at 30.
  ph->LastTime = engine::Time::time();
  ph->PositionUpdate();
  EXPECT_TRUE(ai->PatrolEnd);
  EXPECT_FALSE(ai->Patrol);
  EXPECT_TRUE(ai->MoveComplite);
  EXPECT_TRUE(ph->PatrolEnd);

  // Seen by a camera: the member stands where the placeholder was and is shown.
  ph->OnBecameVisible();
  EXPECT_TRUE(mob->activeSelf());
  EXPECT_EQ(mob->transform()->position(), Vector3(2, 0, 29.5f));
  EXPECT_FALSE(d->activeSelf());
  EXPECT_TRUE(ph->_isRendered);

  // A dead member is left alone; a placeholder without a member logs once it is used.
  mob->GetComponent<packages::controller::Health>()->SetCurrentHealth(0);
  // The member is dead before it is placed, so the update must leave the placeholder exactly where
  // Add put it.
  GameObject* d2 = pool->Add(mob, 4);
  const Vector3 at = d2->transform()->position();
  d2->GetComponent<game::IsRenderedDummy>()->PositionUpdate();
  EXPECT_EQ(d2->transform()->position(), at);
  LogCapture log;
  GameObject* empty = GameObject::Create("NoBrain");
  // Add accepts a member without a brain; the failure shows only in the first update, as a log
  // line ending in the member's name.
  pool->Add(empty, 5)->GetComponent<game::IsRenderedDummy>()->PositionUpdate();
  EXPECT_TRUE(log.Contains("Dummy AI取得失敗NoBrain"));
}

TEST_F(PlaceholderTest, PlacedPlaceholdersAreUpdatedOnePerFrameInTurn) {
  GameObject* mob = Body("MobTurn");
  Step(1);
  mob->SetActive(false);
  std::vector<game::IsRenderedDummy*> ph;
  // Three placeholders may stand for the same member; only their numbers matter for the turn
  // order.
  for (int g = 0; g < 3; ++g) ph.push_back(pool->Add(mob, g)->GetComponent<game::IsRenderedDummy>());
  // A frame updates placeholder UpdateCnt only, then the turn passes on and wraps after the last placed.
  std::vector<int> turns;
  for (int f = 0; f < 6; ++f) {
    // The turn is read before the frame runs, so it names the placeholder that this frame will
    // update. Three placed ones over six frames give two full rounds, and the idle rest of the
    // pool takes no turn.
    turns.push_back(pool->UpdateCnt);
    Step(1);
  }
  EXPECT_EQ(turns, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  // The link to the brain serves as proof of an update, and it is found although the member is
  // inactive.
  for (auto* p : ph) EXPECT_EQ(p->m_CharacterAI.get(), mob->GetComponent<CharacterAI>()) << "each was updated";
}

}  // namespace
