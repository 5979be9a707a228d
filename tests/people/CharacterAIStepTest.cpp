// The brain's physics step without a town: culling distances, the throttle and
// the own slot, the stuck checks of a walker and the put-back of a body that
// has left the world.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "characters/SitObject.h"
#include "core/SystemManager.h"
#include "engine/physics/Rigidbody.h"
#include "people/CharacterAI.h"
#include "tests/support/Support.h"

using game::CharacterAI;
using game::CharacterStatus;
using game::SystemManager;
using Mode = CharacterAI::MoveMode;
using Patrol = CharacterAI::PatrolMode;
using PlaceID = SystemManager::PlaceID;

namespace {

// RunFor lengths are meant in these steps: 2.9 s is 145 of them, and 0.2 s adds 10 more.
constexpr float kStep = 0.02f;  // one physics step per frame

// Shared helpers for the tests below. Most tests run one step right after building a body and set
// fields only then, because the brain fills in its start values (Speed, idSpeed, LoopControl) in
// that first step and would overwrite earlier settings.
class BrainStepTest : public testing_support::EngineTest {
 protected:
  // Position and ID are in place before the brain is added, so its first step already works from
  // both. The ID decides the slot, the stagger index and the walking speed.
  CharacterAI* Body(const std::string& name, int id, const engine::Vector3& at = {}) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<CharacterStatus>()->ID = id;
    return go->AddComponent<CharacterAI>();
  }
  // The name matters as well as the place: SetPatrolRoute is given its points by name, while other
  // tests put the returned transform straight into PatrolPoint.
  engine::Transform* Point(const std::string& name, const engine::Vector3& at) {
    auto* p = engine::GameObject::Create(name);
    p->transform()->SetPosition(at);
    return p->transform();
  }
};

// The distance depends on the ordered pair of places, not just on the two places: a brain inside
// seen from outside gives 8, the reverse gives 25.
TEST_F(BrainStepTest, CullingDistanceTable) {
  const int ground = static_cast<int>(PlaceID::SchoolGround), base = static_cast<int>(PlaceID::SchoolBaseBall),
            in = static_cast<int>(PlaceID::SchoolIn), out = static_cast<int>(PlaceID::SchoolOut),
            town = static_cast<int>(PlaceID::Yuhodo), park = static_cast<int>(PlaceID::Yuenchi);
  // dy is a height difference and counts only for some pairs: inside the building 2 still gives 18
  // while -2.5 gives 0, yet the ground rows ignore a dy of 5.
  struct Case {
    int brain, player;
    float dy;
    bool sniper;
    float expected;
  } cases[] = {
      {ground, in, 0, false, 100}, {base, town, 5, false, 100},  // the ground is seen from the building
      {in, out, 0, false, 8},      {in, in, 2, false, 18},        {in, in, -2.5f, false, 0},  // another floor: hidden
      {in, town, 0, false, 18},    {out, in, 0, false, 25},       {town, in, 0, false, 18},
      {town, park, 0, false, 45},  {town, park, 0, true, 300},  // a sniper sees to the far clip
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CharacterAI::CullingDistance(c.brain, c.player, c.dy, c.sniper, 300), c.expected)
        << c.brain << " " << c.player << " " << c.dy;
}

// A body that far from the player along x is shown (true) or hidden, by the
// distance the table gives and the frame-rate back-off.
TEST_F(BrainStepTest, FrameRateBackOffShrinksTheSquareButNotBelowTwoMetres) {
  // The step reads the player's position and the back-off from the manager, so one has to exist
  // here.
  auto* sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
  // Outside the school boxes: the street distance 45 applies.
  SystemManager::SetPlaceBoxes({});
  CharacterAI* ai = Body("Walker", 5, {1000, 0, 1000});
  // With VisibleAlways set the body would not be culled, and the distance rows below would prove
  // nothing.
  ai->VisibleAlways = false;
  // Culling switches the child object, not the body itself, so the brain goes on stepping while
  // hidden. The child's activeSelf is therefore what the test reads.
  auto* mesh = engine::GameObject::Create("Mesh");
  mesh->transform()->SetParent(ai->transform(), false);
  Step(1, kStep);
  sm->Initialize = true;
  // The back-off is added to the 45 m: -20 leaves 25, so 24.9 is shown and 25.1 hidden. -44 would
  // leave 1, but the floor of 2 applies, and exactly 2.0 still counts as shown.
  struct Case {
    int backOff;
    float dx;
    bool shown;
  } cases[] = {{0, 44.9f, true}, {0, 45.1f, false}, {-20, 24.9f, true}, {-20, 25.1f, false}, {-44, 2.0f, true},
               {-44, 2.1f, false}};
  for (const Case& c : cases) {
    SystemManager::FpsMinusDistance = c.backOff;
    sm->Mx = 1000 + c.dx;
    sm->Mz = 1000;
    // Lifts the throttle for this step, so that the single Step below is sure to look at the
    // distance again.
    ai->loopWait = 0;
    ai->LoopControl = false;
    Step(1, kStep);
    EXPECT_EQ(mesh->activeSelf(), c.shown) << c.backOff << " " << c.dx;
  }
}

TEST_F(BrainStepTest, SlowWorkRunsInOneBrainsSlotPerStep) {
  // 151 brains numbered 0..150 (the unnumbered placeholder acts in none).
  std::vector<CharacterAI*> brains;
  // Index 150 gets ID -1, the others their own index, so the numbered brains fill slots 0 to 149
  // of a round of 151.
  for (int i = 0; i <= 150; ++i) brains.push_back(Body("N" + std::to_string(i), i == 150 ? -1 : i));
  Step(1, kStep);
  // The baseline is read after the first step, so start values written there do not count as slow
  // work.
  std::vector<int> hunger(brains.size()), worked(brains.size());
  for (size_t i = 0; i < brains.size(); ++i) hunger[i] = brains[i]->GetComponent<CharacterStatus>()->Hungry;
  int busiest = 0;
  // Two full rounds, 302 steps, so each numbered brain must come up exactly twice wherever in the
  // round the counting starts.
  for (int s = 0; s < 151 * 2; ++s) {
    Step(1, kStep);
    int thisStep = 0;
    for (size_t i = 0; i < brains.size(); ++i) {
      const int h = brains[i]->GetComponent<CharacterStatus>()->Hungry;
      // A changed Hungry value is the visible trace of the slow work. It is compared after every
      // single step, since a longer gap could hide two brains working in the same one.
      if (h != hunger[i]) {
        ++thisStep;
        ++worked[i];
        hunger[i] = h;
      }
    }
    busiest = std::max(busiest, thisStep);
  }
  EXPECT_EQ(busiest, 1) << "no step does more than one brain's slow work";
  for (int i = 0; i < 150; ++i) EXPECT_EQ(worked[static_cast<size_t>(i)], 2) << i;
  EXPECT_EQ(worked[150], 0);
}

TEST_F(BrainStepTest, AThrottledBrainActsOnItsSlotAndWhenItsCountDownEnds) {
  // ID 37 makes slot 37 its own, which is the frameCnt value looked for below.
  CharacterAI* ai = Body("Throttled", 37);
  engine::Transform* far = Point("Far", {100, 0, 0});
  Step(1, kStep);
  ASSERT_TRUE(ai->LoopControl) << "a brain starts throttled";
  ai->PatrolPoint = {far};
  ai->isPatrolMode = Patrol::Point;
  ai->Patrol = true;
  ai->Speed = 0;  // stands: only the decision is watched
  std::vector<int> acted;
  // 400 steps are two rounds of 151 plus 98 more, so the slot comes up two or three times.
  for (int s = 0; s < 400; ++s) {
    // -1 is a marker that no real distance can equal. If it is 0 or more after the step, the brain
    // has decided in that step; otherwise it was skipped.
    ai->distance = -1;
    Step(1, kStep);
    if (ai->distance >= 0) acted.push_back(ai->frameCnt);
  }
  // Its slot comes every 151 steps; the count-down of 150 steps adds one more act per round.
  int onSlot = 0;
  for (int f : acted) onSlot += f == 37;
  EXPECT_GE(onSlot, 2);
  // At most three slots and one count-down act for each give 6. More would mean that the throttle
  // lets extra steps through.
  EXPECT_LE(acted.size(), 6u);
  EXPECT_GT(acted.size(), static_cast<size_t>(onSlot)) << "the count-down also lets it act";
}

TEST_F(BrainStepTest, APointWalkerThatDoesNotMoveSwitchesToTheMeshTowardItsNextPoint) {
  CharacterAI* ai = Body("Stuck", 3);
  engine::Transform* a = Point("A", {20, 0, 0});
  engine::Transform* b = Point("B", {40, 0, 0});
  Step(1, kStep);
  ai->VisibleAlways = true;
  ai->LoopControl = false;
  ai->LoopControlBai = 1;
  ai->PatrolPoint = {a, b};
  ai->isPatrolMode = Patrol::Point;
  ai->PatrolLoop = false;
  ai->Patrol = true;
  ai->Speed = 0;  // held fast
  // The stuck check compares with this remembered position, so it starts from where the body
  // stands now.
  ai->PositionSame = ai->transform()->position();
  // The two runs bracket the 3 s limit: still on the point route at 2.9 s, switched by 3.1 s.
  RunFor(2.9f, kStep);
  EXPECT_EQ(ai->isPatrolMode, Patrol::Point) << "3 s must pass first";
  RunFor(0.2f, kStep);
  EXPECT_EQ(ai->isPatrolMode, Patrol::NavMesh);
  EXPECT_EQ(ai->Agent_Target.get(), b) << "it heads for the next point";
  EXPECT_EQ(ai->isPatroled, 0) << "without counting the point as walked";
}

TEST_F(BrainStepTest, AHiddenStuckWalkerIsPutOnItsPointAndAMovingOneIsLeftAlone) {
  CharacterAI* hidden = Body("Hidden", 3);
  CharacterAI* moving = Body("Moving", 4);
  auto* mesh = engine::GameObject::Create("Mesh");
  mesh->transform()->SetParent(hidden->transform(), false);
  engine::Transform* a = Point("A", {20, 0, 5});
  engine::Transform* b = Point("B", {40, 0, 5});
  Step(1, kStep);
  for (CharacterAI* ai : {hidden, moving}) {
    ai->VisibleAlways = true;
    ai->LoopControl = false;
    ai->LoopControlBai = 1;
    ai->PatrolPoint = {a, b};
    ai->isPatrolMode = Patrol::Point;
    ai->Patrol = true;
  }
  // The hidden mesh selects the other remedy: nobody can see the jump, so the body is placed on
  // its point and stays in Point mode instead of changing to NavMesh.
  mesh->SetActive(false);
  hidden->Speed = 0;
  moving->Speed = 0.5f;  // 2 m/s without a controller: well over 1 m in 3 s
  RunFor(3.1f, kStep);
  // Student 3 is index 2 of its class: put on the point with its stagger offset.
  ASSERT_EQ(hidden->idSpeed, 2);
  // The expected place comes from the same function the brain uses, so changing the offsets does
  // not break this test; only leaving them out does.
  const engine::Vector3 off = CharacterAI::StaggerOffset(2);
  EXPECT_FLOAT_EQ(hidden->transform()->position().x, 20 + off.x);
  EXPECT_FLOAT_EQ(hidden->transform()->position().z, 5 + off.z);
  EXPECT_EQ(hidden->isPatrolMode, Patrol::Point);
  EXPECT_EQ(moving->isPatrolMode, Patrol::Point);
  // 3.1 s at 2 m/s is about 6.2 m from the origin, so 5 leaves some slack while still ruling out a
  // walker that was held or put back.
  EXPECT_GT(moving->transform()->position().x, 5);
}

TEST_F(BrainStepTest, ABodyOutOfTheWorldIsPutBack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Finite x and z are kept and a NaN one becomes 0. The height is replaced whenever the body
  // counts as lost, even if only x is NaN: {nan, 3, 20} returns at y 1, not 3.
  struct Case {
    engine::Vector3 at, back;
  } cases[] = {
      {{10, -11, 400}, {10, 7.8f, 400}},  // the high ground beyond z 345
      {{10, -11, 20}, {10, 1, 20}},
      {{nan, 3, 20}, {0, 1, 20}},
      {{5, nan, nan}, {5, 1, 0}},
      {{10, -9, 20}, {10, -9, 20}},  // not yet out of the world
  };
  for (const Case& c : cases) {
    CharacterAI* ai = Body("Faller", 2);
    auto* rb = ai->gameObject()->AddComponent<engine::Rigidbody>();
    // Without gravity the body at y -9 stays there during the step, and the velocity check sees
    // only what the put-back leaves.
    rb->SetUseGravity(false);
    Step(1, kStep);
    ai->VisibleAlways = true;
    ai->transform()->SetPosition(c.at);
    Step(1, kStep);
    const engine::Vector3 p = ai->transform()->position();
    EXPECT_NEAR(p.x, c.back.x, 1e-3f);
    EXPECT_NEAR(p.y, c.back.y, 1e-3f);
    EXPECT_NEAR(p.z, c.back.z, 1e-3f);
    EXPECT_EQ(rb->velocity(), engine::Vector3::zero());
    // Every row gets a new body, and the extra step lets the old one go before the next of the
    // same name and ID is made.
    engine::Destroy(ai->gameObject());
    Step(1, kStep);
  }
}

TEST_F(BrainStepTest, PendingModesWaitForTheirCondition) {
  CharacterAI* ai = Body("Queued", 1);
  engine::Transform* next = Point("Next", {0, 0, 9});
  Step(1, kStep);
  ai->VisibleAlways = true;
  ai->LoopControl = false;
  // Mode, action and target are queued as a set. They are taken over together once MoveComplite is
  // set, then cleared so that the same order cannot start twice.
  ai->nextMoveMode = Mode::Action;
  ai->nextActionMode = CharacterAI::ActionMode::Sit;
  ai->nextTarget = next;
  Step(3, kStep);
  EXPECT_EQ(ai->nextMoveMode, Mode::Action) << "waits until the walk has arrived";
  ai->MoveComplite = true;
  Step(1, kStep);
  EXPECT_EQ(ai->isMoveMode, Mode::Action);
  EXPECT_EQ(ai->isActionMode, CharacterAI::ActionMode::Sit);
  EXPECT_EQ(ai->nextMoveMode, Mode::None);
  EXPECT_EQ(ai->nextActionMode, CharacterAI::ActionMode::None);
  EXPECT_EQ(ai->Agent_Target.get(), next);
  EXPECT_FALSE(ai->nextTarget);
}

// CheckComplite returns true only when nothing was queued and the mode falls back to None. False
// covers both a flight that goes on and a queue that was taken.
TEST_F(BrainStepTest, CompletionTakesTheQueueOrHandsBack) {
  CharacterAI* ai = Body("Done", 1);
  Step(1, kStep);
  ai->isMoveMode = Mode::Runaway;
  ai->nextActionMode = CharacterAI::ActionMode::Sit;
  EXPECT_FALSE(ai->CheckComplite());
  EXPECT_EQ(ai->isMoveMode, Mode::Runaway) << "a flight does not complete";
  EXPECT_EQ(ai->nextActionMode, CharacterAI::ActionMode::Sit);

  // The action queued during the flight is still there. With no queued mode beside it, it brings
  // Mode::Action along by itself.
  ai->isMoveMode = Mode::Goto;
  EXPECT_FALSE(ai->CheckComplite());
  EXPECT_EQ(ai->isMoveMode, Mode::Action);
  EXPECT_EQ(ai->isActionMode, CharacterAI::ActionMode::Sit);
  EXPECT_EQ(ai->nextActionMode, CharacterAI::ActionMode::None);

  ai->isMoveMode = Mode::Goto;
  ai->nextMoveMode = Mode::Idle;
  EXPECT_FALSE(ai->CheckComplite());
  EXPECT_EQ(ai->isMoveMode, Mode::Idle);
  EXPECT_EQ(ai->nextMoveMode, Mode::None) << "the queued mode is taken once";

  // The queue is now empty and no patrol is on, so completion has nothing to hand over to.
  ai->isMoveMode = Mode::Goto;
  ai->Patrol = false;
  EXPECT_TRUE(ai->CheckComplite());
  EXPECT_EQ(ai->isMoveMode, Mode::None);
}

TEST_F(BrainStepTest, UnknownRoutePointsAreLoggedOnceAndTheBrainWaits) {
  CharacterAI* ai = Body("Lost", 4, {3, 0, 3});
  Point("Known", {10, 0, 0});
  Step(1, kStep);
  testing_support::LogCapture log;
  ai->isMoveMode = Mode::Goto;
  // One unknown name rejects the whole route, although "Known" exists; a partly resolved route is
  // never started.
  EXPECT_FALSE(ai->SetPatrolRoute({"Known", "Nowhere"}, Patrol::Point, false));
  EXPECT_FALSE(ai->SetPatrolRoute({"Nowhere"}, Patrol::Point, false));
  EXPECT_EQ(log.Count("Nowhere"), 1);
  EXPECT_FALSE(ai->Patrol);
  // The Goto set above is dropped too, so the brain does not stay in a walking mode without a
  // route.
  EXPECT_EQ(ai->isMoveMode, Mode::None);
  RunFor(1.0f, kStep);
  EXPECT_EQ(ai->transform()->position(), engine::Vector3(3, 0, 3));
  // A NaN target must be refused before it reaches the transform, where it would spoil the
  // position for good.
  ai->GotoPosition({std::numeric_limits<float>::quiet_NaN(), 0, 1});
  EXPECT_FALSE(ai->Patrol);
  EXPECT_TRUE(std::isfinite(ai->transform()->position().x));
}

TEST_F(BrainStepTest, SpeedAndThrottleAtStart) {
  CharacterAI* last = Body("Last", 96);
  CharacterAI* crowd = Body("Crowd", -1);
  CharacterAI* chaser = Body("Chaser", 10);
  // Set before the first step on purpose: the start values depend on the mode, and a chaser must
  // not begin throttled like the others.
  chaser->isMoveMode = Mode::Chase;
  Step(1, kStep);
  EXPECT_FLOAT_EQ(last->Speed, 1.46f);
  EXPECT_FLOAT_EQ(crowd->Speed, 0.5f);
  EXPECT_EQ(crowd->idSpeed, 0);
  EXPECT_TRUE(last->LoopControl);
  EXPECT_FALSE(chaser->LoopControl);
  // No home and at the origin: the wake-up point is where it stands.
  EXPECT_EQ(crowd->WakeupPos, engine::Vector3::zero());
  EXPECT_GE(crowd->WakeupTime, 25200.0f);
  EXPECT_LT(crowd->WakeupTime, 25500.0f);
}

}  // namespace

namespace {

// Only a second suite name for the same helpers. Unnamed namespaces reopened in one source file
// are the same namespace, so the fixture and kStep remain visible here.
class BrainWalkTest : public BrainStepTest {};

TEST_F(BrainWalkTest, AThrottledPointWalkerJumpsAtMostItsShareTowardTheNextPoint) {
  CharacterAI* ai = Body("Jumper", 0);
  // A is close enough to be reached at once and B far beyond the jump limit, so the cap decides
  // where the body ends, not the arrival at B.
  engine::Transform* a = Point("A", {1, 0, 0});
  engine::Transform* b = Point("B", {50, 0, 0});
  Step(1, kStep);
  ai->idSpeed = 3;
  ai->Speed = 0.5f;
  ai->PatrolPoint = {a, b};
  ai->isPatrolMode = Patrol::Point;
  ai->PatrolLoop = false;
  ai->Patrol = true;
  ai->SetAISkip();
  // Its own slot (number 0) comes round: it reaches A and jumps toward B.
  for (int s = 0; s < 160 && ai->isPatroled < 1; ++s) Step(1, kStep);
  // 160 steps cover a full round of 151, so slot 0 must have come up. The loop ends as soon as A
  // is counted, which leaves x as it was right after the jump.
  ASSERT_EQ(ai->isPatroled, 1);
  const float x = ai->transform()->position().x;
  EXPECT_LE(x, 1 + 0.5f + 4 * 3 + 1e-3f) << "Speed + 4 x idSpeed past A at most";
  EXPECT_GT(x, 1.0f);
}

TEST_F(BrainWalkTest, ASeatOrHomeWalkIsTheBrainsOwnRouteAndAMissingOneCompletes) {
  CharacterAI* ai = Body("Pupil", 12);
  auto* seatObj = engine::GameObject::Create("Chair");
  seatObj->transform()->SetPosition({4, 0, 0});
  auto* seat = seatObj->AddComponent<game::SitObject>();
  engine::Transform* old1 = Point("Old1", {9, 0, 9});
  engine::Transform* old2 = Point("Old2", {19, 0, 9});
  Step(1, kStep);
  ai->VisibleAlways = true;
  // A leftover route of two points, to prove that the seat replaces the list rather than being
  // added to it.
  ai->PatrolPoint = {old1, old2};
  ai->GetComponent<CharacterStatus>()->MySeat = seat;
  ai->ChangeMoveMode(Mode::SitMySeat);
  Step(1, kStep);
  ASSERT_EQ(ai->PatrolPoint.size(), 1u) << "the old route's points are not walked after sitting";
  EXPECT_EQ(ai->PatrolPoint[0].get(), seatObj->transform());
  EXPECT_EQ(ai->nextActionMode, CharacterAI::ActionMode::Sit);
  EXPECT_EQ(ai->SitEventObj.get(), seat);

  // Capturing begins only here, so the counts below belong to the two bodies without a home or
  // club chair.
  testing_support::LogCapture log;
  for (Mode m : {Mode::GotoHome, Mode::SitClubSeat}) {
    CharacterAI* lost = Body("Homeless", 13);
    Step(1, kStep);
    lost->VisibleAlways = true;
    lost->ChangeMoveMode(m);
    Step(2, kStep);
    EXPECT_EQ(lost->isMoveMode, Mode::None) << static_cast<int>(m) << ": completed, not waiting for good";
  }
  EXPECT_EQ(log.Count("no home point"), 1);
  EXPECT_EQ(log.Count("no club chair"), 1);
}

TEST_F(BrainWalkTest, ACopiedBrainKeepsListsOfItsOwn) {
  CharacterAI* from = Body("From", 5);
  CharacterAI* to = Body("To", 6);
  engine::Transform* p = Point("P", {1, 0, 1});
  auto* thug = engine::GameObject::Create("Thug");
  Step(1, kStep);
  from->PatrolPoint = {p};
  // Both directions are checked after the copy: additions to the source must not show up in the
  // copy, and clearing the copy's entry must not clear the source's.
  to->DeepCopy(from);
  from->AttackerAdd(thug);
  from->PatrolPoint.push_back(p);
  EXPECT_EQ(to->GetAttacker(), nullptr) << "an attacker of one body is not the other's";
  EXPECT_EQ(to->PatrolPoint.size(), 1u);
  to->PatrolPoint[0].reset();
  EXPECT_EQ(from->PatrolPoint[0].get(), p);
}

}  // namespace

namespace {

TEST_F(BrainWalkTest, ASeatedFollowerStaysNearItsCharacterAndFollowsWhenItLeaves) {
  CharacterAI* ai = Body("Friend", 7);
  auto* followed = engine::GameObject::Create("Followed");
  Step(1, kStep);
  ai->VisibleAlways = true;
  ai->LoopControl = false;
  ai->isMoveMode = Mode::Defend;
  ai->DefendHuman = true;
  ai->DefendCharacter = followed;
  ai->Agent_Target = followed->transform();
  // The follower sits at the origin, so dz is the whole distance. Beyond 7 m it gets up, unless
  // the followed character sits as well: then even 20 m keeps it seated.
  struct Case {
    float dz;
    bool sitting;  // the followed character sits
    bool staysSeated;
  } cases[] = {{7.0f, false, true}, {7.1f, false, false}, {20, true, true}};  // 7 m: squared 49; 7.1: 50.4
  for (const Case& c : cases) {
    followed->transform()->SetPosition({0, 0, c.dz});
    ai->isDefendCharaSit = c.sitting;
    // Set anew for each row, because the 7.1 m row clears it.
    ai->SitFlag = true;
    Step(1, kStep);
    EXPECT_EQ(ai->SitFlag, c.staysSeated) << c.dz;
  }
}

}  // namespace

namespace {

// A body lying as a ragdoll holds its brain's step. The brains skip the look at
// their own body while no body lies so, hence the count of those lying must
// follow every switch, copy and removal.
TEST_F(BrainStepTest, ARagdollHoldsItsBrainWhateverTheOtherBodiesDo) {
  // Built by hand instead of with Body, since the ragdoll component is needed and the brain must
  // be given a reference to it.
  auto make = [](const std::string& name, int id) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<CharacterStatus>()->ID = id;
    auto* ragdoll = go->AddComponent<game::RagdollGenerater>();
    auto* ai = go->AddComponent<CharacterAI>();
    ai->VisibleAlways = true;
    ai->LoopControl = false;
    ai->m_RagdollGenerater = ragdoll;
    return ai;
  };
  CharacterAI* a = make("A", 3);
  CharacterAI* b = make("B", 4);
  Step(1, kStep);
  // The count is shared by all bodies, so the rows compare the difference from this start value.
  const int before = game::RagdollFlag::Lying();
  engine::GameObject* copy = nullptr;
  auto down = [](CharacterAI* ai, bool on) { ai->m_RagdollGenerater->isRagDoll = on; };
  // The rows are one continuous story, each starting from the state the previous one left;
  // reordering them breaks the expected counts.
  struct Case {
    const char* what;
    std::function<void()> act;
    bool aHeld, bHeld;
    int lying;
  } cases[] = {
      {"nobody down", [] {}, false, false, 0},
      {"A down", [&] { down(a, true); }, true, false, 1},
      {"A copied while down", [&] { copy = engine::Instantiate(a->gameObject()); }, true, false, 2},
      {"A up, its copy still down", [&] { down(a, false); }, false, false, 1},
      {"the copy removed", [&] { engine::DestroyImmediate(copy); }, false, false, 0},
      {"B down twice", [&] { down(b, true), down(b, true); }, false, true, 1},
      {"B up", [&] { down(b, false); }, false, false, 0},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(game::RagdollFlag::Lying() - before, c.lying) << c.what;
    // 1 is a probe value: a brain that runs its step changes it, a held one leaves it at 1.
    a->StopTalkWait = b->StopTalkWait = 1;
    // Only the row with two lying bodies has a live copy to look at here: before it the pointer is
    // null, and after the removal it must not be followed.
    CharacterAI* copied = c.lying == 2 ? copy->GetComponent<CharacterAI>() : nullptr;
    if (copied) copied->StopTalkWait = 1;
    Step(1, kStep);
    EXPECT_EQ(a->StopTalkWait == 1, c.aHeld) << c.what;
    EXPECT_EQ(b->StopTalkWait == 1, c.bHeld) << c.what;
    if (copied) {
      EXPECT_EQ(copied->StopTalkWait, 1) << c.what << ": the copy lies as well";
    }
  }
}

}  // namespace
