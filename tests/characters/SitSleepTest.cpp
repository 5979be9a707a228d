// Sitting and lying down: seat and bed bookkeeping, settling and standing up,
// healing while lying, and the town's seats taking one body each.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/ActionLinks.h"
#include "characters/GenericAction.h"
#include "characters/SeesawTorque.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "characters/Sleep.h"
#include "characters/SleepObject.h"
#include "engine/physics/SphereCollider.h"
#include "packages/controller/CharacterIK.h"
#include "packages/controller/PlayerInput.h"
#include "places/CafeOrder.h"
#include "places/EatTrigger.h"
#include "places/ItemGetTrigger.h"
#include "places/ItemSub.h"
#include "places/Kaban.h"
#include "tests/characters/FightFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using fight_test::Body;
using fight_test::BodyPlan;
using game::Sit;
using game::SitObject;
using game::Sleep;
using game::SleepObject;

// The tests fill this by position, so the order of the fields matters: {{9, 0, 0}, 2, true, true}
// is a seat at x 9 with two points, instant, with the passenger pose.
struct SeatPlan {
  Vector3 at{0, 0, 2};
  int points = 0;  // 0: one seat at SitPosition
  bool instant = true;
  bool passenger = false;
  int action = 0;
};

// Adds seats, beds and plain NPCs to the fight fixture. A body gets down either through SitDownOn
// or LieDownOn, or by being handed the object and then started through its controller. Leaving
// goes through StopAbility or through movement input, and both have to free the place for the next
// body.
class SitSleepTest : public fight_test::FightTest {
 protected:
  void TearDown() override {
    // The hooks are static and outlive a test. One of them is set to a lambda that refers to a
    // local variable, so a later test would call into a dead frame if they were not cleared.
    game::CharacterStatus::Links::IsBodyRendered = {};
    game::CharacterStatus::Links::IsSitting = {};
    game::CharacterStatus::Links::FreezingSeatKinematic = {};
    game::CharacterStatus::Links::StopGenericAction = {};
    FightTest::TearDown();
  }

  // A seat object configured before it wakes, as the scene builder does.
  SitObject* MakeSeat(const SeatPlan& p, const std::string& name = "Chair") {
    GameObject* go = GameObject::Create(name);
    // Switched off first so that waking happens at the end, with all fields set. The seat takes
    // its number of seats from the points, which have to be there by then.
    go->SetActive(false);
    go->transform()->SetPosition(p.at);
    auto* seat = go->AddComponent<SitObject>();
    GameObject* pos = GameObject::Create("SitPosition");
    pos->transform()->SetParent(go->transform(), false);
    pos->transform()->SetLocalPosition({0, 0.45f, 0});
    seat->SitPosition = pos->transform();
    for (int i = 0; i < p.points; ++i) {
      GameObject* pt = GameObject::Create("Point" + std::to_string(i));
      pt->transform()->SetParent(go->transform(), false);
      // The points stand 0.6 apart along x at sitting height, far enough for a test to tell by
      // position which seat a body took.
      pt->transform()->SetLocalPosition({0.6f * static_cast<float>(i), 0.45f, 0});
      seat->SitPoints.emplace_back(pt->transform());
    }
    seat->MoveInstant = p.instant;
    seat->DrivePassengerSeatPose = p.passenger;
    seat->ActionType = p.action;
    go->SetActive(true);
    return seat;
  }
  SleepObject* MakeBed(const Vector3& at) {
    GameObject* go = GameObject::Create("Bed");
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* bed = go->AddComponent<SleepObject>();
    GameObject* pos = GameObject::Create("SleepPosition");
    pos->transform()->SetParent(go->transform(), false);
    pos->transform()->SetLocalPosition({0, 0.5f, 0});
    bed->SleepPosition = pos->transform();
    // Beds here take the body at once, so the tests need no steps for walking there.
    bed->MoveInstant = true;
    go->SetActive(true);
    return bed;
  }
  // Bodies made here share the id 20, so tests tell them apart by name or component and not by id.
  Body Npc(const std::string& name, const Vector3& feet) {
    BodyPlan p;
    p.name = name;
    p.id = 20;
    p.feet = feet;
    return MakeBody(p);
  }
  static void Input(Body& b, float x, float z) { b.controller->Move(x, z, Quaternion::identity()); }
};

TEST_F(SitSleepTest, SeatBookkeepingReservesClaimsAndFrees) {
  SitObject* one = MakeSeat({});
  EXPECT_TRUE(one->CanSit());
  // Starts at a value that is no seat, so the 0 expected below must have been written by the call.
  int seat = -2;
  // Asking for the position also reserves the seat, which is why CanSit turns false without anyone
  // sitting down.
  EXPECT_EQ(one->GetSitPosition(2, true, 0, &seat), one->SitPosition.get());
  EXPECT_EQ(seat, 0);
  EXPECT_FALSE(one->CanSit()) << "the only seat is reserved";
  one->ResetSittingNum(0);
  EXPECT_TRUE(one->CanSit());

  SitObject* bench = MakeSeat({{5, 0, 0}, 3});
  EXPECT_EQ(bench->HowManyChair, 3) << "the seat points give the number of seats";
  EXPECT_EQ(bench->GetSittingNum(), -1) << "nothing reserved: no seat to claim (not seat 0)";
  int a = -1, b = -1, c = -1, d = -1;
  Transform* pa = bench->GetSitPosition(2, true, 0, &a);
  Transform* pb = bench->GetSitPosition(2, true, 0, &b);
  bench->GetSitPosition(2, true, 0, &c);
  // Seats are given out from the lowest free number, and each call reserves one, so three calls
  // give 0, 1 and 2.
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 2);
  EXPECT_NE(pa, pb);
  EXPECT_FALSE(bench->CanSit());
  // With all three seats reserved the caller gets null and the number -1, so it has to check
  // before using the place.
  EXPECT_EQ(bench->GetSitPosition(2, true, 0, &d), nullptr) << "a full seat object gives no seat and does not crash";
  EXPECT_EQ(d, -1);
  EXPECT_EQ(bench->GetSitPosition(42, true, 0, &d), nullptr) << "an unknown height class on a full bench too";

  SitObject* car = MakeSeat({{9, 0, 0}, 2, true, true});
  int p = -1;
  car->GetSitPosition(2, true, 0, &p);
  // Seat 0 is the driver's and is passed over. With two points only seat 1 is left, so one
  // passenger makes the car full although seat 0 is empty.
  EXPECT_EQ(p, 1) << "a car never offers the driver's seat";
  EXPECT_FALSE(car->CanSit());
}

TEST_F(SitSleepTest, TheAwokenSeatListHoldsEachWokenBodyUntilItIsDestroyed) {
  // Counts instead of searching, so that a body listed twice shows up as 2.
  const auto listed = [](const Sit* sit) {
    const auto& all = Sit::Awoken();
    return std::count(all.begin(), all.end(), sit);
  };
  Body a = Npc("A", {0, 0, 0});
  Body b = Npc("B", {1, 0, 0});
  Sit* sitA = a.go->GetComponent<Sit>();
  Sit* sitB = b.go->GetComponent<Sit>();
  ASSERT_TRUE(sitA && sitB);
  EXPECT_EQ(listed(sitA), 1);
  EXPECT_EQ(listed(sitB), 1);
  // Switched off and on again: woken once, listed once.
  b.go->SetActive(false);
  b.go->SetActive(true);
  EXPECT_EQ(listed(sitB), 1);
  // Added to an object that is off: listed once it wakes.
  GameObject* late = GameObject::Create("Late");
  late->SetActive(false);
  Sit* sitLate = late->AddComponent<Sit>();
  EXPECT_EQ(listed(sitLate), 0);
  late->SetActive(true);
  EXPECT_EQ(listed(sitLate), 1);
  // Destroyed at once and not at the end of a step, so the list has to drop the body during the
  // destruction itself, or it would keep a dangling pointer.
  engine::DestroyImmediate(a.go);
  EXPECT_EQ(listed(sitA), 0);
  EXPECT_EQ(listed(sitB), 1);
}

TEST_F(SitSleepTest, TwoBodiesNeverTakeTheSameSeat) {
  Body a = Npc("A", {0, 0, 0});
  Body b = Npc("B", {1, 0, 0});
  SitObject* chair = MakeSeat({{0, 0, 2}});
  auto* sitA = a.go->GetComponent<Sit>();
  auto* sitB = b.go->GetComponent<Sit>();
  ASSERT_TRUE(sitA->SitDownOn(chair));
  EXPECT_FALSE(sitB->SitDownOn(chair)) << "the chair is taken";
  EXPECT_FALSE(sitB->IsActive());
  // Handed over by the seat's volume, the start goes ahead but finds the chair taken.
  sitB->SetSitObject(chair);
  // The result is not checked, because the start may go ahead. What matters is that the body is
  // not active afterwards and that A's seat number is untouched.
  b.controller->TryStartAbility(sitB);
  EXPECT_FALSE(sitB->IsActive());
  EXPECT_EQ(sitA->Sitting, 0);
  EXPECT_FALSE(chair->CanSit()) << "still A's";
  Steps(5);
  // 0.45 is the height of the seat point above the chair, so the body has been moved onto the
  // point and not just beside the chair.
  EXPECT_NEAR(a.go->transform()->position().y, 0.45f, 0.05f) << "pinned to the seat point";

  SitObject* bench = MakeSeat({{5, 0, 2}, 2});
  Body c = Npc("C", {5, 0, 0});
  auto* sitC = c.go->GetComponent<Sit>();
  sitA->StopAbility(true);
  EXPECT_TRUE(chair->CanSit()) << "standing up frees the chair";
  ASSERT_TRUE(sitB->SitDownOn(bench));
  ASSERT_TRUE(sitC->SitDownOn(bench));
  EXPECT_NE(sitB->Sitting, sitC->Sitting);
  Steps(3);
  // The two points are 0.6 apart, so a distance above 0.5 means that the bodies sit on different
  // ones.
  EXPECT_GT((b.go->transform()->position() - c.go->transform()->position()).magnitude(), 0.5f);
  EXPECT_FALSE(sitA->SitDownOn(bench)) << "both bench seats are taken";
  sitB->StopAbility(true);
  EXPECT_TRUE(bench->CanSit());
  // C still holds its seat, so A can only get the one that B has just left.
  EXPECT_TRUE(sitA->SitDownOn(bench));
  EXPECT_NE(sitA->Sitting, sitC->Sitting) << "the freed seat, not the one still held";
}

TEST_F(SitSleepTest, OnlyASettledBodyStandsUpAndOnlyOnBackOrSideInput) {
  Body player = MakePlayer({0, 0, 0});
  SitObject* chair = MakeSeat({{0, 0, 1}});
  auto* sit = player.go->GetComponent<Sit>();
  sit->SetSitObject(chair);
  // The long way of sitting down: the seat is handed over first and the controller starts the
  // ability. SitDownOn does both in one call.
  ASSERT_TRUE(player.controller->TryStartAbility(sit));
  EXPECT_TRUE(Sit::isCharacterSitting);
  Input(player, 0, -1);
  Steps(10);
  EXPECT_TRUE(sit->IsActive()) << "not settled yet: input does not stand the body up";
  // The input is let go before the body settles. Held on, it would stand the body up as soon as
  // settling is done.
  Input(player, 0, 0);
  Steps(30);
  EXPECT_TRUE(sit->isSat);
  EXPECT_TRUE(Sit::isCharacterSat);
  Input(player, 0, 1);
  Steps(5);
  EXPECT_TRUE(sit->IsActive()) << "forward input keeps the body seated";
  struct Case {
    float x, z;
  };
  for (Case c : {Case{0, -1}, Case{-1, 0}, Case{1, 0}}) {
    // Releases the input of the round before, which would otherwise get the body up again once it
    // has settled.
    Input(player, 0, 0);
    Steps(40);  // down from the seat onto the floor
    sit->SetSitObject(chair);
    // In the first round the body still sits from the checks above, so it is started only when it
    // is not active.
    if (!sit->IsActive()) ASSERT_TRUE(player.controller->TryStartAbility(sit));
    Steps(35);
    ASSERT_TRUE(sit->isSat);
    Input(player, c.x, c.z);
    Steps(2);
    EXPECT_FALSE(sit->IsActive()) << "input " << c.x << "," << c.z << " stands the body up";
    EXPECT_TRUE(chair->CanSit());
    EXPECT_FALSE(Sit::isCharacterSitting);
  }
}

// Each case gets a new seat, since the flags belong to the seat and not to the body.
TEST_F(SitSleepTest, ThePoseComesFromTheFirstSetPoseFlag) {
  Body a = Npc("A", {0, 0, 0});
  auto* sit = a.go->GetComponent<Sit>();
  struct Case {
    void (*set)(SitObject*);
    const char* state;
  };
  // Two rows set two flags to show the order: free fall wins over seiza, and kousoku wins over the
  // passenger pose. With no flag set the ordinary sitting state is used.
  const Case cases[] = {
      {[](SitObject*) {}, "Sit.Movement"},
      {[](SitObject* s) { s->SeizaPose = true; }, "sit_04"},
      {[](SitObject* s) { s->FreeFallPose = s->SeizaPose = true; }, "FreeFallSit"},
      {[](SitObject* s) { s->SisoPose = true; }, "action_siso"},
      {[](SitObject* s) { s->KousokuPose = s->DrivePassengerSeatPose = true; }, "gomon_kousoku_man"},
      {[](SitObject* s) { s->HaritukePose = true; }, "gomon_harituke_man"},
  };
  for (const Case& c : cases) {
    SitObject* seat = MakeSeat({});
    c.set(seat);
    ASSERT_TRUE(sit->SitDownOn(seat));
    EXPECT_EQ(sit->GetDestinationState(0), c.state);
    // The pose is given for layers 0 and 1 alike, while layer 2 gets an empty name, so the seat
    // claims no state there.
    EXPECT_EQ(sit->GetDestinationState(1), c.state);
    EXPECT_EQ(sit->GetDestinationState(2), "");
    // The body has to leave its seat before the next case, and this also shows that the pose name
    // goes away with the seat.
    sit->StopAbility(true);
    EXPECT_EQ(sit->GetDestinationState(0), "") << "no pose while standing";
  }
}

TEST_F(SitSleepTest, AnOffScreenBodySitsAtOnceAndASeenOneWalksThere) {
  bool seen = false;
  // The lambda reads the variable by reference, so the test can bring the body into view later
  // without setting the hook again.
  game::CharacterStatus::Links::IsBodyRendered = [&](const game::CharacterStatus&) { return seen; };
  Body a = Npc("A", {0, 0, -1});
  // The seat itself does not ask for an instant move, so whether the body snaps or walks depends
  // on its being seen.
  SitObject* chair = MakeSeat({{0, 0, 2}, 0, false});
  auto* sit = a.go->GetComponent<Sit>();
  ASSERT_TRUE(sit->SitDownOn(chair));
  EXPECT_TRUE(sit->SatOnFlag) << "off screen: snapped onto the seat";
  sit->StopAbility(true);
  seen = true;
  ASSERT_TRUE(sit->SitDownOn(chair));
  EXPECT_FALSE(sit->SatOnFlag) << "seen: it walks there first";
  // Eight seconds leave time to walk about 3 m to the chair. Arriving sets SatOnFlag, and settling
  // comes later and is checked on its own below.
  RunFor(8.0f, 0.02f);
  EXPECT_TRUE(sit->SatOnFlag);
  EXPECT_NEAR((a.go->transform()->position() - chair->SitPosition->position()).magnitude(), 0, 0.1f);
  Steps(60);
  EXPECT_TRUE(sit->isSat) << "an NPC settles a second after arriving";
}

TEST_F(SitSleepTest, ASeatWithAnActionOffersItWhileSeatedAndEndsItOnStandingUp) {
  Body player = MakePlayer({0, 0, 0});
  // The plan holds the action as a plain number, as the seat does, hence the cast.
  SitObject* desk = MakeSeat({{0, 0, 1}, 0, true, false, static_cast<int>(game::GenericAction::Type::PC)});
  auto* sit = player.go->GetComponent<Sit>();
  auto* action = player.go->GetComponent<game::GenericAction>();
  ASSERT_TRUE(sit->SitDownOn(desk));
  // Sitting down only offers the action. It does not run until it is started separately below.
  EXPECT_EQ(action->type, game::GenericAction::Type::PC);
  ASSERT_TRUE(player.controller->TryStartAbility(action));
  EXPECT_EQ(action->GetDestinationState(1), "pc01");
  sit->StopAbility(true);
  // The desk action depends on the seat, so leaving the seat has to end it and also withdraw the
  // offer. Otherwise the body could start it again while standing.
  EXPECT_FALSE(action->IsActive()) << "standing up ends the desk action";
  EXPECT_EQ(action->type, game::GenericAction::Type::None);
}

TEST_F(SitSleepTest, TheSeesawTurnsOnlyForTheBodyOnSeatZero) {
  // Two points give the seats 0 and 1. They are given out in order, so A, who sits down first,
  // gets the one that may push.
  SitObject* siso = MakeSeat({{0, 0, 2}, 2});
  siso->SisoPose = true;
  GameObject* board = GameObject::Create("sisoita");
  board->transform()->SetParent(siso->transform(), false);
  auto* torque = board->AddComponent<game::SeesawTorque>();
  Body a = Npc("A", {0, 0, 0});
  Body b = Npc("B", {1, 0, 0});
  auto* sitA = a.go->GetComponent<Sit>();
  auto* sitB = b.go->GetComponent<Sit>();
  ASSERT_TRUE(sitA->SitDownOn(siso));
  ASSERT_TRUE(sitB->SitDownOn(siso));
  sitB->AddTorque(50);
  // The push from seat 1 has to be dropped completely. Any part of it would also spoil the exact
  // 50 expected after A's push.
  EXPECT_FLOAT_EQ(torque->Spin, 0) << "seat 1 does not push";
  sitA->AddTorque(50);
  EXPECT_FLOAT_EQ(torque->Spin, 50);
  Steps(10);
  EXPECT_GT(torque->Tilt, 0);
  // The tilt has to move off 0 but stay within the board's limit, however long the spin lasts.
  EXPECT_LE(torque->Tilt, torque->MaxTilt);
}

TEST_F(SitSleepTest, LyingHealsEachStepUpToTheMaximumAndOnlyBackwardGetsUp) {
  Body player = MakePlayer({0, 0, 0});
  SleepObject* bed = MakeBed({0, 0, 1});
  auto* sleep = player.go->GetComponent<Sleep>();
  // Half a point below the maximum, close enough for one short sleep to show both the healing and
  // its end.
  player.health->SetCurrentHealth(99.5f);
  EXPECT_FALSE(player.controller->TryStartAbility(sleep)) << "no bed handed over";
  sleep->SetSleepObject(bed);
  ASSERT_TRUE(player.controller->TryStartAbility(sleep));
  // The pose is picked from a list, so the test asks for membership and not for one name. The
  // state given to the animator has to be that same pick.
  EXPECT_NE(std::find(Sleep::AnimeName.begin(), Sleep::AnimeName.end(), sleep->isAnimeName), Sleep::AnimeName.end());
  EXPECT_EQ(sleep->GetDestinationState(0), sleep->isAnimeName);
  Steps(10);
  // This exact sum holds only while the maximum is not reached, so ten steps may heal at most the
  // missing 0.5. The 50 steps in all have to heal at least that much for the next check.
  EXPECT_NEAR(player.health->currentHealth(), 99.5f + 10 * Sleep::kHealPerStep, 0.001f);
  Steps(40);
  EXPECT_FLOAT_EQ(player.health->currentHealth(), 100.0f) << "healing stops at the maximum";
  EXPECT_FALSE(bed->CanSleep());
  // Sitting differs here: sideways input stands a seated body up but leaves a lying one in bed.
  for (auto [x, z] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}}) {
    Input(player, x, z);
    Steps(3);
    EXPECT_TRUE(sleep->IsActive()) << "sideways or forward input keeps the body lying";
  }
  Input(player, 0, -1);
  Steps(2);
  EXPECT_FALSE(sleep->IsActive());
  EXPECT_TRUE(bed->CanSleep()) << "a bed once used is free again for the next body";
  // Lying must not leave the shared sitting flag set once the body is up.
  EXPECT_FALSE(Sit::isCharacterSitting);
}

TEST_F(SitSleepTest, ABodyWithoutHealthLiesWithoutHealing) {
  Body a = Npc("A", {0, 0, 0});
  engine::Destroy(a.health);
  // The step lets the destruction of the health component take effect, so that the ability meets a
  // body that really has none.
  Steps(1);
  SleepObject* bed = MakeBed({0, 0, 1});
  auto* sleep = a.go->GetComponent<Sleep>();
  ASSERT_TRUE(sleep->LieDownOn(bed));
  Steps(5);
  EXPECT_TRUE(sleep->IsActive());
}

TEST_F(SitSleepTest, OnlyThePlayersLyingHidesTheBlobShadow) {
  GameObject* shadow = GameObject::Create("BlobShadow");
  sm->BlobShadow = shadow;
  Body player = MakePlayer({0, 0, 0});
  Body npc = Npc("A", {3, 0, 0});
  SleepObject* bed1 = MakeBed({0, 0, 1});
  SleepObject* bed2 = MakeBed({3, 0, 1});
  // The NPC lies down first, while the shadow still shows. Done after the player, this check could
  // not tell who had hidden it.
  ASSERT_TRUE(npc.go->GetComponent<Sleep>()->LieDownOn(bed2));
  EXPECT_TRUE(shadow->activeSelf()) << "an NPC lying down leaves the player's shadow";
  ASSERT_TRUE(player.go->GetComponent<Sleep>()->LieDownOn(bed1));
  EXPECT_FALSE(shadow->activeSelf());
  npc.go->GetComponent<Sleep>()->StopAbility(true);
  EXPECT_FALSE(shadow->activeSelf()) << "an NPC getting up does not show it while the player lies";
  player.go->GetComponent<Sleep>()->StopAbility(true);
  EXPECT_TRUE(shadow->activeSelf());
}

TEST_F(SitSleepTest, TheStatusRecordsHooksReachTheSeatAndTheAction) {
  // Fills the hooks that let the status record reach seats and actions. Without this call the ones
  // used below would be empty.
  game::ConnectActionLinks();
  Body a = Npc("A", {0, 0, 0});
  SitObject* chair = MakeSeat({});
  chair->Freeze = true;
  chair->IsKinematicON = true;
  auto* sit = a.go->GetComponent<Sit>();
  EXPECT_FALSE(game::CharacterStatus::Links::IsSitting(a.go));
  // An empty result means that the body is on no freezing seat. That differs from a freezing seat
  // whose value is false, so callers have to check for a value first.
  EXPECT_FALSE(game::CharacterStatus::Links::FreezingSeatKinematic(a.go).has_value());
  ASSERT_TRUE(sit->SitDownOn(chair));
  EXPECT_TRUE(game::CharacterStatus::Links::IsSitting(a.go));
  EXPECT_EQ(game::CharacterStatus::Links::FreezingSeatKinematic(a.go), std::optional<bool>(true));
  auto* action = a.go->GetComponent<game::GenericAction>();
  action->type = game::GenericAction::Type::ReadBook;
  ASSERT_TRUE(a.controller->TryStartAbility(action));
  game::CharacterStatus::Links::StopGenericAction(a.go);
  EXPECT_FALSE(action->IsActive());
  // Respawning goes through this hook so that the seat is given back. A body moved away while
  // still holding it would block the chair for others.
  game::CharacterRespawner::Links::ForgetSeat(a.go);
  EXPECT_FALSE(sit->IsActive());
  EXPECT_TRUE(chair->CanSit()) << "a respawn gives the seat back";
}

}  // namespace

namespace {

TEST_F(SitSleepTest, ASettledPlayerFiresTheSeatEventOrOpensTheCafeTable) {
  Body player = MakePlayer({0, 0, 0});
  SitObject* bench = MakeSeat({{0, 0, 1}});
  bench->SitEventON = true;
  int fired = 0;
  bench->m_Event = [&](int arg) {
    // The callback checks its argument itself, and the counter shows how often it ran.
    EXPECT_EQ(arg, 0);
    ++fired;
  };
  auto* sit = player.go->GetComponent<Sit>();
  ASSERT_TRUE(sit->SitDownOn(bench));
  Steps(10);
  EXPECT_EQ(fired, 0) << "not before the body has settled";
  Steps(30);
  // Exactly one call, although the body stays settled for some of these steps, so the event
  // belongs to the moment of settling and not to each step.
  EXPECT_EQ(fired, 1);
  sit->StopAbility(true);

  SitObject* cafe = MakeSeat({{3, 0, 1}}, "CafeSeat");
  cafe->SitEventON = true;
  cafe->m_Event = [&](int) { ++fired; };
  // This component is what makes the seat a cafe seat. Its own event is still set, so the counter
  // shows that opening the table takes its place.
  cafe->gameObject()->AddComponent<game::CafeOrder>();
  GameObject* table = GameObject::Create("Table");
  table->transform()->SetParent(cafe->transform(), false);
  auto* box = table->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  // The food spot begins closed, so finding it enabled later can only come from settling on the
  // seat.
  box->SetEnabled(false);
  table->AddComponent<game::EatTrigger>();
  Steps(40);
  ASSERT_TRUE(sit->SitDownOn(cafe));
  Steps(40);
  EXPECT_TRUE(box->enabled()) << "the table's food spot opens";
  EXPECT_EQ(fired, 1) << "instead of the seat's own event";
}

}  // namespace

namespace {

TEST_F(SitSleepTest, NearbyDefendersSitAndLieDownWithTheirCharge) {
  Body player = MakePlayer({0, 0, 0});
  Body near = MakeBody({.name = "Near", .id = 30, .feet = {2, 0, 0}, .brain = true});
  Body far = MakeBody({.name = "Far", .id = 31, .feet = {6, 0, 0}, .brain = true});
  Steps(2);
  player.status->AddDefenderChara(near.go);
  player.status->AddDefenderChara(far.go);
  // Three seats leave room for both defenders, so the far one stays up because of its distance and
  // not for want of a place.
  SitObject* sofa = MakeSeat({{0, 0, 1}, 3});
  sofa->SitNearDefender = true;
  auto* sit = player.go->GetComponent<Sit>();
  ASSERT_TRUE(sit->SitDownOn(sofa));
  auto* nearAi = near.go->GetComponent<game::CharacterAI>();
  auto* farAi = far.go->GetComponent<game::CharacterAI>();
  // Both brains are told that their charge sits, near or far. Only the sitting down itself depends
  // on the distance, here 2 against 6 along x.
  EXPECT_TRUE(nearAi->isDefendCharaSit);
  EXPECT_TRUE(farAi->isDefendCharaSit);
  EXPECT_TRUE(near.go->GetComponent<Sit>()->IsActive()) << "4 m squared away: sits down too";
  EXPECT_FALSE(far.go->GetComponent<Sit>()->IsActive()) << "36 m squared away: stays";
  sit->StopAbility(true);
  EXPECT_FALSE(nearAi->isDefendCharaSit);
  EXPECT_FALSE(farAi->isDefendCharaSit);

  // The near defender is stood up by hand before the bed part, so that it is free to lie down.
  near.go->GetComponent<Sit>()->StopAbility(true);
  Steps(40);
  SleepObject* bed = MakeBed({0, 0, -2});
  bed->HowManyBed = 2;
  bed->SleepNearDefender = true;
  // The bed has already woken as a bed for one, so its list of taken places is made to fit the new
  // number by hand. The two have to agree, or the second place would have no entry.
  bed->Sleeping.assign(2, false);
  auto* sleep = player.go->GetComponent<Sleep>();
  ASSERT_TRUE(sleep->LieDownOn(bed));
  EXPECT_TRUE(nearAi->isDefendCharaSleep);
  EXPECT_TRUE(near.go->GetComponent<Sleep>()->IsActive());
  EXPECT_FALSE(far.go->GetComponent<Sleep>()->IsActive());
  sleep->StopAbility(true);
  EXPECT_FALSE(nearAi->isDefendCharaSleep);
}

// Sitting and lying switch the body's foot IK off (the seat's or bed's pose
// holds the feet) and back to what it was on getting up.
TEST_F(SitSleepTest, SittingAndLyingSwitchTheFootIKOffAndBackAsItWas) {
  // Both starting states are tried because getting up has to restore what was there. A version
  // that always switched the IK on would pass with IK on and fail with IK off.
  for (bool wasOn : {true, false})
    for (bool lie : {false, true}) {
      SCOPED_TRACE(std::string(lie ? "lying" : "sitting") + (wasOn ? ", IK on" : ", IK off"));
      Body b = Npc("A", {0, 0, -1});
      auto* ik = b.go->GetComponent<packages::controller::CharacterIK>();
      ASSERT_NE(ik, nullptr) << "a town body has the controller's IK";
      ik->SetEnabled(wasOn);
      packages::controller::Ability* ability = nullptr;
      if (lie) {
        auto* sleep = b.go->GetComponent<Sleep>();
        sleep->SetSleepObject(MakeBed({0, 0, 1}));
        ASSERT_TRUE(b.controller->TryStartAbility(sleep));
        ability = sleep;
      } else {
        auto* sit = b.go->GetComponent<Sit>();
        // A seat that does not move the body at once, so the IK is seen to go off at the start and
        // not only on arrival.
        ASSERT_TRUE(sit->SitDownOn(MakeSeat({{0, 0, 2}, 0, false})));
        ability = sit;
      }
      EXPECT_FALSE(ik->enabled()) << "at once";
      Steps(5);
      EXPECT_TRUE(ability->IsActive());
      EXPECT_FALSE(ik->enabled());
      ability->StopAbility(true);
      EXPECT_FALSE(ability->IsActive());
      EXPECT_EQ(ik->enabled(), wasOn);
      // Each round makes a new body, so the old one is removed and a step is given for it to go.
      Destroy(b.go);
      Steps(1);
    }
}

TEST_F(SitSleepTest, TheBrainStandsItsBodyUpOnAChaseOrAResetAndSeatsItAgainWhenSwitchedBackOn) {
  Body npc = Npc("Sitter", {0, 0, 0});
  auto* ai = npc.go->GetComponent<game::CharacterAI>();
  auto* sit = npc.go->GetComponent<Sit>();
  Steps(2);
  struct Case {
    const char* what;
    // A function for each way of making the brain leave the seat. Neither touches the sit ability
    // directly, so the brain has to end it and free the chair.
    void (*stand)(game::CharacterAI*);
  } cases[] = {{"chase", [](game::CharacterAI* a) { a->ChangeMoveMode(game::CharacterAI::MoveMode::Chase); }},
               {"reset", [](game::CharacterAI* a) { a->ResetAI(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SitObject* chair = MakeSeat({{3, 0, 3}});
    ASSERT_TRUE(sit->SitDownOn(chair));
    c.stand(ai);
    EXPECT_FALSE(sit->IsActive());
    EXPECT_FALSE(chair->isSitting()) << "the seat is free again";
  }

  // Switched off while seated and moved away, it sits down on its seat again.
  SitObject* chair = MakeSeat({{-4, 0, 4}}, "OwnChair");
  ASSERT_TRUE(sit->SitDownOn(chair));
  // The flag and the seat are the brain's memory of where it sat. They are set by hand here
  // because SitDownOn called from outside does not mark the brain as seated.
  ai->SitFlag = true;
  ai->m_SittingSeat = chair;
  ai->SetEnabled(false);
  // The body leaves the seat while the brain is off, so the memory stays as it was. Switching the
  // brain on has to use it to bring the body back from (10, 0, 10).
  sit->StopAbility(true);
  npc.controller->SetPosition({10, 0, 10});
  ai->SetEnabled(true);
  EXPECT_TRUE(sit->IsActive());
  EXPECT_EQ(sit->m_SitObject.get(), chair);
  // The body is on the seat without a step having run, so it was placed there and did not walk.
  EXPECT_LT((npc.go->transform()->position() - chair->SitPosition->position()).magnitude(), 0.05f);
  // Not seated before: nothing to restore.
  sit->StopAbility(true);
  // With the flag cleared the remembered seat alone must not seat the body again.
  ai->SitFlag = false;
  ai->SetEnabled(false);
  ai->SetEnabled(true);
  EXPECT_FALSE(sit->IsActive());
}

TEST_F(SitSleepTest, AFollowerSeatedWithItsCharacterStandsUpOnceTheCharacterHasGone) {
  Body npc = Npc("Friend", {0, 0, 0});
  auto* ai = npc.go->GetComponent<game::CharacterAI>();
  auto* sit = npc.go->GetComponent<Sit>();
  GameObject* followed = GameObject::Create("Followed");
  Steps(2);
  ai->isMoveMode = game::CharacterAI::MoveMode::Defend;
  ai->DefendHuman = true;
  ai->DefendCharacter = followed;
  SitObject* chair = MakeSeat({{1, 0, 0}});
  ASSERT_TRUE(sit->SitDownOn(chair));  // as its character's seat hands it over: no sitting flag
  ASSERT_FALSE(ai->SitFlag);
  followed->transform()->SetPosition({1, 0, 5});
  // One round of the brain's movement is run directly, so each check shows the answer to the
  // position and flag set just before it. The character is 5 away from the chair here and 30 in
  // the next two rounds.
  ai->AllMove();
  EXPECT_TRUE(sit->IsActive()) << "the character is near";
  followed->transform()->SetPosition({1, 0, 30});
  // The distance stays at 30 for this round and the next, so the flag alone decides: while the
  // character sits somewhere the follower stays seated, and when it is cleared the follower gets
  // up.
  ai->isDefendCharaSit = true;
  ai->AllMove();
  EXPECT_TRUE(sit->IsActive()) << "the character sits elsewhere";
  ai->isDefendCharaSit = false;
  ai->AllMove();
  EXPECT_FALSE(sit->IsActive()) << "gone: the follower stands up";
  EXPECT_FALSE(chair->isSitting());
}

TEST_F(SitSleepTest, AHiddenSeatedBodyKeepsItsControllerAndAStandingOneLosesIt) {
  Body npc = Npc("Hidden", {0, 0, 0});
  auto* ai = npc.go->GetComponent<game::CharacterAI>();
  auto* sit = npc.go->GetComponent<Sit>();
  Steps(2);
  ASSERT_TRUE(sit->SitDownOn(MakeSeat({{1, 0, 1}})));
  // Hiding normally switches the controller off, as the second half shows. A seated body is the
  // exception, since its sitting ability runs on that controller.
  ai->CharaView(false);
  EXPECT_TRUE(npc.controller->enabled()) << "seated";
  sit->StopAbility(true);
  ai->CharaView(false);
  EXPECT_FALSE(npc.controller->enabled());
}

TEST_F(SitSleepTest, PuttingTheBagDownAtTheOwnSeatParentsItThereAndMakesItCollectable) {
  struct Case {
    bool player;
    // Where the bag has to end up relative to the seat: the player's lies on the seat's own level,
    // the classmate's 0.1218 above it.
    Vector3 at;
  } cases[] = {{false, {-0.6322f, 0.1218f, 0.6141f}}, {true, {-0.66f, 0, 0.6141f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    BodyPlan p;
    p.name = c.player ? "Player" : "Classmate";
    p.tag = c.player ? "Player" : "Character 1";
    Body b = MakeBody(p);
    // Only the player's body gets the input component, in addition to the tag and the name.
    if (c.player) b.go->AddComponent<packages::controller::PlayerInput>();
    auto* ai = b.go->GetComponent<game::CharacterAI>();
    GameObject* bag = GameObject::Create("Bag");
    bag->transform()->SetParent(b.go->transform(), false);
    bag->AddComponent<game::Kaban>();
    auto* sphere = bag->AddComponent<engine::SphereCollider>();
    sphere->SetEnabled(false);
    auto* pickup = bag->AddComponent<game::ItemGetTrigger>();
    // The bag starts as already collected and with its pickup sphere off. For the player both have
    // to be turned round, while a classmate's bag must stay out of reach.
    pickup->Got = true;
    b.status->EquipSubItemShoulderR = game::DeskObjManager::Type::KabanBoy;
    sm->CF2_ButtonPut = GameObject::Create("ButtonPut");
    SitObject* seat = MakeSeat({{2, 0, 2}}, "MySeatBoy_1");
    ai->KabanOku(seat, bag->transform());
    EXPECT_EQ(ai->m_MySeat.get(), seat);
    EXPECT_EQ(ai->m_SittingSeat.get(), seat) << "remembered as the seat sat on";
    EXPECT_EQ(bag->transform()->parent(), seat->transform());
    EXPECT_LT((bag->transform()->localPosition() - c.at).magnitude(), 1e-4f);
    EXPECT_EQ(sphere->enabled(), c.player);
    EXPECT_EQ(pickup->Got, !c.player) << "the player can take it again";
    // The player's shoulder slot is emptied as the bag leaves it, and the button for putting down
    // goes away with it. A classmate changes neither, so the button keeps showing.
    EXPECT_EQ(b.status->EquipSubItemShoulderR == game::DeskObjManager::Type::None, c.player);
    EXPECT_EQ(sm->CF2_ButtonPut->activeSelf(), !c.player);
  }
}

TEST_F(SitSleepTest, TheBrainEatsAndThenDrinksTheFirstItemOfItsBagFromItsRightHand) {
  BodyPlan plan;
  plan.name = "Hungry";
  plan.id = 0;  // the first slot of the brains' cycle
  Body b = MakeBody(plan);
  auto* ai = b.go->GetComponent<game::CharacterAI>();
  // The place where food is held is the right hand bone of the body's own skeleton, and the parent
  // checks below compare with it.
  b.status->HandRtrm = b.go->GetComponent<engine::Animator>()->GetBoneTransform(engine::HumanBodyBones::RightHand);
  ASSERT_NE(b.status->HandRtrm.get(), nullptr);
  // Items in the bag are switched off until used. The value counts for hunger and the recovery for
  // health, so the two effects can be checked apart.
  auto item = [&](const char* name, game::ItemSub::Type type, int recovery) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* sub = go->AddComponent<game::ItemSub>();
    sub->type = type;
    sub->value = 200;
    sub->Recovery = recovery;
    b.status->items.emplace_back(sub);
    return sub;
  };
  game::ItemSub* bread = item("Bread", game::ItemSub::Type::Eat, 10);
  game::ItemSub* tea = item("Tea", game::ItemSub::Type::Drink, 5);
  b.health->SetCurrentHealth(50);
  b.status->Hungry = 50;
  Steps(2);
  // Clears the brain's loop switch by hand, so the steps below take it through its cycle.
  ai->LoopControl = false;
  // One slot a cycle: the first eats the bread, one after the 3 s pause drinks the tea.
  for (int i = 0; i < 160 && b.status->items.size() == 2; ++i) Steps(1);
  // The loop above also ends after 160 steps, so a brain that never eats fails here instead of
  // hanging the test.
  ASSERT_EQ(b.status->items.size(), 1u) << "the bread is eaten";
  EXPECT_EQ(b.status->items.front().get(), tea);
  EXPECT_EQ(bread->transform()->parent(), b.status->HandRtrm.get()) << "held in the right hand";
  EXPECT_TRUE(bread->gameObject()->activeSelf());
  // The eaten bread has left the bag but still exists in the hand, and the status record keeps it
  // here as the thing to delete.
  EXPECT_EQ(b.status->DeleteItem.get(), bread->gameObject());
  EXPECT_FLOAT_EQ(b.health->currentHealth(), 60);
  // The slot adds 1 and the bread takes 200 / 20 = 10, so 50 becomes 41.
  EXPECT_EQ(b.status->Hungry, 50 + 1 - 200 / 20) << "the slot's hunger, less the bread's";
  EXPECT_GT(ai->StopTalkWait, 0);
  // Hunger is noted after the bread, so the check for the tea does not depend on the amounts used
  // before.
  const int hungry = b.status->Hungry;
  for (int i = 0; i < 500 && !b.status->items.empty(); ++i) Steps(1);
  ASSERT_TRUE(b.status->items.empty()) << "the tea is drunk";
  EXPECT_EQ(tea->transform()->parent(), b.status->HandRtrm.get());
  EXPECT_LT((tea->transform()->localPosition() - Vector3{0.047f, -0.073f, -0.0317f}).magnitude(), 1e-4f);
  // The tea's recovery of 5 goes on top of the 60 left by the bread. Hunger only gets the 1 that
  // the slot adds, although the tea has the same value of 200 as the bread.
  EXPECT_FLOAT_EQ(b.health->currentHealth(), 65);
  EXPECT_EQ(b.status->Hungry, hungry + 1) << "a drink stills no hunger";
}

}  // namespace
