// The park's rides on the real town and on small scenes: the coaster's reset
// and replay, the speed switch's steps, the riders' cheers, the teddy show's
// light and music and its trophy, and the ride table's strict reader.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/TownLayout.h"
#include "content/TownRides.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/spline/PathContainer.h"
#include "packages/spline/SplineMove.h"
#include "people/SentakuManager.h"
#include "places/Event_TeddyShowBegin.h"
#include "places/RollingEnterTrigger.h"
#include "places/YuenchiFreeFallNoribaMove.h"
#include "places/YuenchiKikyuMove.h"
#include "vehicles/CarAttack.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "places/Event_TeddyShowExitLightReset.h"
#include "places/YuenchiJetCoasterChatTrigger.h"
#include "places/YuenchiSwitchSpeedTrigger.h"
#include "places/YuenchiWayPointEvent.h"
#include "tests/support/BadEdits.h"
#include "tests/support/Support.h"
#include "visibility/AnimeRotate.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Steps below run at 30 frames a second, so a wait in seconds becomes a frame count by dividing by
// this: 1.6 s is about 48 frames. The cast to int cuts off any fraction, so such a count can come
// out one frame short, and the waits keep clear of the moment they test.
constexpr float kFrame = 1.0f / 30;

class RidesTest : public testing_support::EngineTest {};

// Two cars on a short straight path, the coaster watching them.
struct SmallCoaster {
  game::YuenchiWayPointEvent* coaster = nullptr;
  GameObject* cars[2] = {};
  SmallCoaster() {
    GameObject* path = GameObject::Create("Track");
    for (int i = 0; i < 2; ++i) {
      GameObject* wp = GameObject::Create("Wp");
      wp->transform()->SetParent(path->transform(), false);
      // The waypoints lie at z 10 and 20 while the cars are parked at z 0, so a z near 0 can only
      // mean the station and not some point of the track.
      wp->transform()->SetLocalPosition({0, 0, 10.0f + 10.0f * static_cast<float>(i)});
    }
    auto* pc = path->AddComponent<packages::spline::PathContainer>();
    // The path is read from the children, so this has to come after both waypoints are parented
    // and placed.
    pc->SetPointsFromChildren();
    GameObject* root = GameObject::Create("Coaster");
    coaster = root->AddComponent<game::YuenchiWayPointEvent>();
    for (int i = 0; i < 2; ++i) {
      cars[i] = GameObject::Create("Car");
      cars[i]->transform()->SetParent(root->transform(), false);
      // The cars stand side by side at x 0 and x 1, which lets the reset check that each one
      // returns to its own pose and not to a shared one.
      cars[i]->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
      auto* m = cars[i]->AddComponent<packages::spline::SplineMove>();
      m->SetPath(pc);
      m->speed = 20;
      // The slots are filled before the first Step, and the test reads the car count after that
      // frame.
      coaster->JetBoat[static_cast<size_t>(i)] = cars[i];
    }
  }
};

// Walks one coaster through a whole cycle: play, stop, put back, wait, leave again. The parts
// depend on each other, since the relayed reset at the end needs the count which the first reset
// leaves behind.
TEST_F(RidesTest, TheCoasterHoldsItsCarsAtTheStationThenSendsThemOffFiveSecondsLater) {
  SmallCoaster s;
  Step(1, kFrame);
  ASSERT_EQ(s.coaster->CarCount(), 2);
  s.coaster->JetCoasterPlay();
  Step(6, kFrame);
  ASSERT_TRUE(s.coaster->Running());
  EXPECT_GT(s.cars[0]->transform()->position().z, 1.0f) << "on its way";

  // The reset is a delayed call of 0 s: it stops the cars this frame, they are put back from the next.
  s.coaster->OnJetCoasterStop();
  // This frame fires the delayed call. The cars are already stopped and the reset flag is up, but
  // the poses are not checked until the next frame, when the putting back begins.
  Step(1, kFrame);
  EXPECT_FALSE(s.coaster->Running()) << "stopped";
  EXPECT_TRUE(s.coaster->JetBoatPositionResetMove);
  Step(1, kFrame);
  EXPECT_NEAR(s.cars[0]->transform()->position().z, 0, 1e-4f) << "back at its station pose";
  EXPECT_NEAR(s.cars[1]->transform()->position().x, 1, 1e-4f);
  EXPECT_EQ(s.coaster->JetBoatPositionReadyCnt, 2) << "one count a car a frame";
  // Two cars add 2 to the count each frame. It stands at 2 here, so 48 more frames bring it to 98
  // and the reset still runs; the next frame makes it 100 and ends it.
  Step(48, kFrame);
  EXPECT_TRUE(s.coaster->JetBoatPositionResetMove);
  Step(1, kFrame);
  EXPECT_FALSE(s.coaster->JetBoatPositionResetMove);
  EXPECT_EQ(s.coaster->JetBoatPositionReadyCnt, 100);
  // About 144 frames, 4.8 s, must still find the cars waiting. The ten frames after it reach about
  // 5.1 s, so the two checks close in on the 5 s wait from both sides.
  Step(static_cast<int>(4.8f / kFrame), kFrame);
  EXPECT_FALSE(s.coaster->Running()) << "the station's wait";
  Step(10, kFrame);
  EXPECT_TRUE(s.coaster->Running()) << "off again after 5 s";

  // A relayed reset does not clear the count: it ends after one frame.
  GameObject* relayObj = GameObject::Create("Relay");
  auto* relay = relayObj->AddComponent<game::JetCoasterReset>();
  relay->m_YuenchiWayPointEvent = s.coaster;
  // The count still stands at 100 from the reset above, so one frame of putting back is enough
  // here, where the first reset took fifty. Run on a fresh coaster, this part would not show that.
  relay->JReset(3);
  Step(1, kFrame);
  EXPECT_FALSE(s.coaster->JetBoatPositionResetMove);
  EXPECT_FALSE(s.coaster->Running());
  EXPECT_NEAR(s.cars[0]->transform()->position().z, 0, 1e-4f);
  // 5.2 s passes the same 5 s wait, so a relayed reset is also followed by a new departure.
  Step(static_cast<int>(5.2f / kFrame), kFrame);
  EXPECT_TRUE(s.coaster->Running());
}

// With no car to count, a reset could never reach its end, so the request must not raise the reset
// flag at all.
TEST_F(RidesTest, ACoasterWithoutCarsDoesNothing) {
  auto* coaster = GameObject::Create("Coaster")->AddComponent<game::YuenchiWayPointEvent>();
  Step(1, kFrame);
  coaster->OnJetCoasterStop();
  // Three frames give the delayed call of 0 s time to fire before the flags are read.
  Step(3, kFrame);
  EXPECT_EQ(coaster->CarCount(), 0);
  EXPECT_FALSE(coaster->JetBoatPositionResetMove);
  EXPECT_FALSE(coaster->Running());
}

TEST_F(RidesTest, TheSpeedSwitchStepsSnapsAndStaysWithinItsBounds) {
  struct Case {
    float start;
    const char* presses;  // u up, d down
    // One expected speed after each press, in order. It is indexed along with the presses, so it
    // needs at least as many entries as there are letters.
    std::vector<float> speeds;
  };
  // A press moves the speed by 5 before any snapping or capping. Going down from 7 gives 2 and not
  // a rounded 0, and 0.7 goes up to 5.7 and comes back to exactly where it began.
  const Case cases[] = {
      {1, "uuu", {5, 10, 15}},     // 6 snaps to 5
      {46, "uu", {50, 55}},        // 51 snaps to 50
      {6, "u", {10}},              // 11 snaps to 10
      {0.3f, "u", {5}},            // 5.3 snaps to 5
      {97, "uu", {100, 100}},      // capped at Max
      {7, "ddd", {2, 0, 0}},       // never below Min
      {0.7f, "ud", {5.7f, 0.7f}},  // no snap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    GameObject* go = GameObject::Create("Switch");
    auto* rot = GameObject::Create("Cups")->AddComponent<game::AnimeRotate>();
    // The start speed goes on the rotator and not on the switch, because the switch copies it into
    // its own Speed during the first frame. It therefore has to be set before the Step below.
    rot->spin.speed = c.start;
    auto* sw = go->AddComponent<game::YuenchiSwitchSpeedTrigger>();
    sw->m_AnimeRotate = rot;
    Step(1, kFrame);
    ASSERT_FLOAT_EQ(sw->Speed, c.start) << "taken from the rotator";
    // Runs to the zero that ends the string, one press for each letter.
    for (size_t i = 0; c.presses[i]; ++i) {
      if (c.presses[i] == 'u')
        sw->SpeedUp();
      else
        sw->SpeedDown();
      EXPECT_NEAR(sw->Speed, c.speeds[i], 1e-4f) << "press " << i;
      // Checked after every press, so the switch must pass on the snapped or capped value and not
      // the raw sum.
      EXPECT_FLOAT_EQ(rot->spin.speed, sw->Speed) << "the rotator follows";
    }
  }
}

// The title is built straight from the fields, so no frame and no rotator are needed. A fraction
// keeps its decimal, as in 0.7, while a whole speed is written as 15 without one.
TEST_F(RidesTest, TheSpeedSwitchTitleShowsItsBoundsAndSpeed) {
  auto* sw = GameObject::Create("Switch")->AddComponent<game::YuenchiSwitchSpeedTrigger>();
  sw->Speed = 0.7f;
  EXPECT_EQ(sw->Title(), "0   /      [ SPEED  0.7 ]     /   100");
  sw->Speed = 15;
  EXPECT_EQ(sw->Title(), "0   /      [ SPEED  15 ]     /   100");
}

// A body with a controller, tagged as the stage sees it.
engine::Collider* Walker(const std::string& tag, const Vector3& at) {
  GameObject* go = GameObject::Create(tag + " walker");
  go->SetTag(tag);
  go->transform()->SetPosition(at);
  go->AddComponent<engine::Rigidbody>()->SetMass(60.0f);
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  go->AddComponent<packages::controller::RigidbodyCharacterController>();
  return capsule;
}

// Enter and exit are called directly, with no physics overlap behind them, so the order of arrival
// is exact and each rider's place can be known beforehand.
TEST_F(RidesTest, TheRollingStageTakesNineNpcsAtTheirPlacesAndTurnsWhileAnyoneIsAboard) {
  GameObject* go = GameObject::Create("Stage");
  auto* stage = go->AddComponent<game::RollingEnterTrigger>();
  Step(1, kFrame);
  EXPECT_FALSE(stage->enabled()) << "still until somebody steps on";
  stage->OnTriggerEnter(Walker("Player", {0, 0, 0}));
  EXPECT_EQ(stage->cnt, 0) << "the player does not ride";
  std::vector<engine::Collider*> riders;
  for (int i = 0; i < 10; ++i) {
    // The two tags alternate so that both kinds of body are shown to be accepted. The tenth, at
    // index 9, is the one that finds the stage full.
    riders.push_back(Walker(i % 2 ? "Enemy" : "Character 1", {0, 0, 0}));
    stage->OnTriggerEnter(riders.back());
  }
  EXPECT_EQ(stage->cnt, 9) << "nine at most";
  EXPECT_EQ(riders[9]->transform()->parent(), nullptr);
  // Places in the order they are handed out: the first arrival stands in the middle and the others
  // around it, half a unit off along one or both axes.
  const Vector3 places[] = {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0.5f}, {0, 0, 0.5f}, {-0.5f, 0, 0},
                            {-0.5f, 0, -0.5f}, {0, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(riders[i]->transform()->parent(), go->transform());
    // Compared in the stage's own space, since the riders are its children and move with it when
    // it turns.
    EXPECT_LT((riders[i]->transform()->localPosition() - places[i]).magnitude(), 1e-4f) << i;
  }
  stage->OnTriggerEnter(riders[2]);
  EXPECT_EQ(stage->cnt, 9) << "a rider's second collider takes no second place";
  ASSERT_TRUE(stage->enabled());
  Step(10, kFrame);
  // The absolute value is taken because the direction of the turn does not matter here.
  EXPECT_GT(std::fabs(stage->spin.Kaiten), 5.0f) << "it turns";
  // One leaves: her place is the next arrival's.
  stage->OnTriggerExit(riders[3]);
  EXPECT_EQ(stage->cnt, 8);
  EXPECT_NE(riders[3]->transform()->parent(), go->transform());
  stage->OnTriggerEnter(riders[9]);
  // The body turned away earlier now gets place 3, the one just freed, and not a place after the
  // last. Freed places are therefore used again.
  EXPECT_LT((riders[9]->transform()->localPosition() - places[3]).magnitude(), 1e-4f);
  // All ten bodies are sent out, though rider 3 has already left. That extra exit must not be
  // counted, or the total would end below 0.
  for (engine::Collider* r : riders) stage->OnTriggerExit(r);
  EXPECT_EQ(stage->cnt, 0);
  EXPECT_FALSE(stage->enabled()) << "empty, it stops";
}

// Follows one flight from boarding to landing. The point index tells the state: -1 while idle, 0
// once boarding has chosen the first point, and -1 again after landing.
TEST_F(RidesTest, TheBalloonTakesTenRidersFliesItsRouteOnceAndLandsIdle) {
  GameObject* go = GameObject::Create("Balloon");
  auto* balloon = go->AddComponent<game::YuenchiKikyuMove>();
  balloon->speed = 5;
  // The route is straight up to 3 and back to the start, so the landing can be checked against the
  // origin.
  for (const Vector3& at : {Vector3{0, 3, 0}, Vector3{0, 0, 0}}) {
    GameObject* p = GameObject::Create("Point");
    p->transform()->SetPosition(at);
    balloon->MovePoints.emplace_back(p->transform());
  }
  GameObject* flame = GameObject::Create("Flame");
  // The flame starts hidden and is only the source handed to the balloon. Whether the burner is
  // lit is read from pobj, which is set in flight and empty after landing.
  flame->SetActive(false);
  balloon->Fire = flame;
  Step(1, kFrame);
  EXPECT_EQ(balloon->pnum, -1);
  std::vector<engine::Collider*> bodies;
  // One player and ten townspeople, eleven bodies for ten slots, so the last one must be refused.
  for (int i = 0; i < 11; ++i) bodies.push_back(Walker(i ? "Character 1" : "Player", {0, 0, 0}));
  engine::Collider* stranger = Walker("Untagged", {0, 0, 0});
  balloon->OnTriggerEnter(stranger);
  EXPECT_EQ(balloon->pnum, -1) << "an untagged body does not board";
  for (int i = 0; i < 11; ++i) balloon->OnTriggerEnter(bodies[static_cast<size_t>(i)]);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(balloon->CheckChara(bodies[static_cast<size_t>(i)], false), i);
    EXPECT_EQ(bodies[static_cast<size_t>(i)]->transform()->parent(), go->transform());
  }
  EXPECT_EQ(balloon->CheckChara(bodies[10], true), -1) << "an eleventh body finds no slot";
  EXPECT_EQ(bodies[10]->transform()->parent(), nullptr) << "and stays behind";
  EXPECT_EQ(balloon->pnum, 0);
  EXPECT_FALSE(balloon->Flying()) << "it waits 1.5 s";
  Step(static_cast<int>(1.6f / kFrame), kFrame);
  ASSERT_TRUE(balloon->Flying());
  ASSERT_TRUE(balloon->pobj) << "the burner is lit";
  // Leaving and coming back: the old slot, counted per collider.
  balloon->OnTriggerExit(bodies[4]);
  EXPECT_EQ(bodies[4]->transform()->parent(), nullptr);
  balloon->OnTriggerEnter(bodies[4]);
  EXPECT_EQ(balloon->CheckChara(bodies[4], false), 4);
  // Leaving took the count from 1 to 0 without giving up the slot, and returning brings it to 1
  // again. A count of 2 would mean that the exit had been missed.
  EXPECT_EQ(balloon->Hits[4], 1);
  float highest = 0;
  // At most 120 steps of 0.05 s, 6 s in all, so a balloon that does not land fails the check below
  // instead of looping for ever.
  for (int i = 0; i < 120 && balloon->Flying(); ++i) {
    Step(1, 0.05f);
    highest = std::max(highest, go->transform()->position().y);
  }
  EXPECT_FALSE(balloon->Flying()) << "the route ends";
  EXPECT_GT(highest, 2.9f) << "after going up";
  EXPECT_LT(go->transform()->position().magnitude(), 0.05f) << "back down";
  EXPECT_EQ(balloon->pnum, -1);
  EXPECT_FALSE(balloon->pobj) << "the flame is out";
  EXPECT_EQ(bodies[0]->transform()->parent(), go->transform()) << "riders stay aboard until they step out";
}

// A body can be held aboard by the basket's volume, by its seat or by both. The hit count adds
// these up, and the body is let go when the count falls to 0.
TEST_F(RidesTest, TheBalloonCountsASeatedRiderWithOrWithoutItsCollider) {
  GameObject* go = GameObject::Create("Balloon");
  auto* balloon = go->AddComponent<game::YuenchiKikyuMove>();
  GameObject* p = GameObject::Create("Point");
  p->transform()->SetPosition({0, 3, 0});
  balloon->MovePoints.emplace_back(p->transform());
  Step(1, kFrame);
  // Out of sight: no collider for the basket, only the seat says she is aboard.
  engine::Collider* unseen = Walker("Character 1", {0, 0, 0});
  // No trigger call comes before this, so the slot, the count and the start of the flight all come
  // from the seat alone.
  balloon->SeatRider(unseen->gameObject(), true);
  EXPECT_EQ(balloon->CheckChara(unseen, false), 0);
  EXPECT_EQ(balloon->Hits[0], 1);
  EXPECT_EQ(balloon->pnum, 0) << "boarding starts the flight";
  EXPECT_EQ(unseen->transform()->parent(), nullptr) << "the seat holds the body, not the basket";
  Step(static_cast<int>(1.6f / kFrame), kFrame);
  EXPECT_TRUE(balloon->Flying());

  // Seen: the basket's volume and the seat count once each, in one slot.
  engine::Collider* seen = Walker("Character 1", {0, 0, 0});
  balloon->OnTriggerEnter(seen);
  balloon->SeatRider(seen->gameObject(), true);
  EXPECT_EQ(balloon->CheckChara(seen, false), 1);
  // One hit from the volume and one from the seat. The exit below leaves 1, so she stays a child
  // of the basket, and getting up takes the last one.
  EXPECT_EQ(balloon->Hits[1], 2);
  balloon->OnTriggerExit(seen);
  EXPECT_EQ(seen->transform()->parent(), go->transform()) << "still seated: still aboard";
  balloon->SeatRider(seen->gameObject(), false);
  EXPECT_EQ(seen->transform()->parent(), nullptr) << "up and out";
  EXPECT_EQ(balloon->CheckChara(seen, false), 1) << "the slot stays for a return";
  balloon->SeatRider(nullptr, true);
  // Slots 0 and 1 are taken by the two bodies above, so 2 is the one a null rider would have been
  // given.
  EXPECT_FALSE(balloon->hitChara[2]) << "nobody takes no slot";
  EXPECT_EQ(balloon->Hits[2], 0);
}

TEST_F(RidesTest, TheFreeFallPlatformsSwitchesFollowTheTowersEvents) {
  GameObject* go = GameObject::Create("Noriba");
  GameObject* ram = GameObject::Create("Ram");
  // The ram has to be a child before the first Step, as the platform looks among its children for
  // the CarAttack and is not handed it here.
  ram->transform()->SetParent(go->transform(), false);
  auto* box = ram->AddComponent<engine::BoxCollider>();
  auto* attack = ram->AddComponent<game::CarAttack>();
  attack->m_Colliders = {box};
  auto* noriba = go->AddComponent<game::YuenchiFreeFallNoribaMove>();
  auto* anim = go->AddComponent<engine::Animator>();
  auto ctrl = engine::AnimatorController::Create("t_noriba");
  // The smallest controller that can hold the switch: one bool parameter and a single state with a
  // clip. The test reads the parameter back and does not look at the motion.
  ctrl->AddParameter("ON", engine::AnimatorControllerParameterType::Bool);
  ctrl->AddState(ctrl->AddLayer("Base Layer"), "Idle", "t_noriba_idle");
  engine::AnimationClip::Create("t_noriba_idle", 1.0f, true);
  anim->SetRuntimeAnimatorController(ctrl);
  noriba->NoribaA = anim;
  Step(1, kFrame);
  ASSERT_EQ(noriba->m_CarAttack.get(), attack) << "found among its children";
  struct Case {
    int bl;
    bool on;
  };
  // 1 switches the attack on, while 0 and 2 both switch it off. The second 1 is there so that the
  // 2 has something to switch off.
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{1, true}, Case{2, false}}) {
    noriba->AttackSwitch(c.bl);
    EXPECT_EQ(attack->ON, c.on) << c.bl;
    EXPECT_EQ(box->enabled(), c.on) << c.bl;
  }
  noriba->NoribaClose(1);
  EXPECT_TRUE(anim->GetBool("ON"));
  // Sent while the switch is on, so a value treated as off would show. Unlike the attack switch,
  // this one ignores other numbers and keeps its state.
  noriba->NoribaClose(5);
  EXPECT_TRUE(anim->GetBool("ON")) << "only 0 and 1 mean anything";
  noriba->NoribaClose(0);
  EXPECT_FALSE(anim->GetBool("ON"));
}

// The cheer is worked out from the three values alone, so the table runs without a scene. An empty
// line stands for a rider who says nothing at that point, which may still come with a smile and a
// mood, as at coaster point 11 for sex 2.
TEST_F(RidesTest, RidersCheerByRidePointAndSex) {
  using T = game::YuenchiJetCoasterChatTrigger::Type;
  struct Case {
    T type;
    int snum, sex;
    const char* line;
    bool voice, smile;
    int mood;
  };
  const Case cases[] = {
      {T::JetCoaster, 0, 1, "しゅっぱつー！", false, false, 0},
      {T::JetCoaster, 0, 0, "よし、行くぞ！", false, false, 0},
      {T::JetCoaster, 0, 2, "", false, false, 0},
      {T::JetCoaster, 1, 0, "ふはは！", false, false, 0},
      {T::JetCoaster, 3, 2, "", false, false, 0},
      {T::JetCoaster, 4, 1, "ほんぎゃぇぃー！！", true, false, 0},
      {T::JetCoaster, 4, 0, "ほんぎゃぇぃー！！", false, false, 0},
      {T::JetCoaster, 8, 2, "またのぼるー！？", false, false, 0},
      {T::JetCoaster, 9, 1, "おそらがぎゃくになったよ！あはは！", false, true, 0},
      {T::JetCoaster, 9, 0, "うおぉー！", false, false, 0},
      {T::JetCoaster, 10, 2, "ひっひっふー！", false, false, 0},
      {T::JetCoaster, 11, 2, "", false, true, 2},
      {T::JetCoaster, 11, 0, "楽しかったな！", false, true, 2},
      {T::JetCoaster, 2, 1, "", false, false, 0},
      {T::Balloon, 0, 1, "たかーい！", false, false, 0},
      {T::Balloon, 11, 1, "あー、楽しかった！", false, true, 2},
      {T::FreeFall, 1, 1, "きゃーっ！！", true, true, 0},
      {T::FreeFall, 1, 0, "うおぉーっ！", false, true, 0},
      {T::Balloon, 1, 1, "", false, false, 0},
      {T::CoffeeCup, 0, 1, "", false, false, 0},
      {T::SwanBoat, 11, 0, "", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.snum) + "/" + std::to_string(c.sex));
    const auto got = game::YuenchiJetCoasterChatTrigger::CheerFor(c.type, c.snum, c.sex);
    EXPECT_EQ(got.line, c.line);
    EXPECT_EQ(got.voice, c.voice);
    EXPECT_EQ(got.smile, c.smile);
    EXPECT_EQ(got.mood, c.mood);
  }
  // These flags are not columns of the table, so they are checked here on the cases that set them.
  const auto high = game::YuenchiJetCoasterChatTrigger::CheerFor(T::FreeFall, 0, 0);
  EXPECT_TRUE(high.lookAtOff);
  const auto end = game::YuenchiJetCoasterChatTrigger::CheerFor(T::Balloon, 11, 0);
  EXPECT_TRUE(end.faceNeutral);
  EXPECT_TRUE(game::YuenchiJetCoasterChatTrigger::CheerFor(T::FreeFall, 1, 2).mouthOpen);
}

TEST_F(RidesTest, TheRideTableReaderNamesTheFileAndEntryOfABadRow) {
  // A complete table that must parse as it stands; each bad row below is this text with one edit.
  // The edits look for exact pieces of it, so a change of spacing or value here has to be repeated
  // there.
  const std::string good = R"({"coaster": {"route": "R", "seats": "S", "speed": 10, "car": [1, 1, 2], "color": [1, 2, 3]},
    "balloon": {"route": "R", "seats": "S", "at": "P", "burner": "P", "speed": 1},
    "rolling": {"at": "P", "size": [9, 2, 9], "speed": 0.7},
    "swans": {"boats": "B", "seats": "S"},
    "freefall": {"seats": "S"},
    "spinners": [{"name": "Cups", "seats": "S", "center": [0, 0, 0], "speed": 0}],
    "switches": [{"at": "P", "spinner": "Cups"}],
    "cheers": [{"ride": "JetCoaster", "at": "P", "number": 3}],
    "show": {"spotlight": [0, 5, 0], "teddies": "Teddy", "health": 30}})";
  // With a null layout the names are not checked against a town, so made-up ones such as R and S
  // pass. Links inside the table are still checked, as the refused spinner Wheel shows.
  const content::RideTable t = content::RideTable::Parse(good, "rides.json", nullptr);
  EXPECT_EQ(t.coaster.route, "R");
  EXPECT_FLOAT_EQ(t.coaster.speed, 10);
  ASSERT_EQ(t.cheers.size(), 1u);
  EXPECT_EQ(t.cheers[0].number, 3);
  // Each entry gives the text to find, its replacement and what the error must say. Entries of a
  // list are named by their index from 0, so a maintainer of the data can find the bad row.
  testing_support::ExpectEveryEditRefused<content::RideTableError>(
      good,
      {
        {"\"speed\": 10", "\"speed\": 10, \"colour\": 1", "rides.json coaster: unknown field \"colour\""},
        {"\"speed\": 10", "\"speed\": -1", "rides.json coaster \"speed\""},
        {"\"speed\": 10", "\"speed\": \"fast\"", "rides.json coaster \"speed\": not a number"},
        {"\"spinner\": \"Cups\"", "\"spinner\": \"Wheel\"", "rides.json switch 0: no spinner \"Wheel\""},
        {"\"ride\": \"JetCoaster\"", "\"ride\": \"Ferris\"", "rides.json cheer 0: unknown ride \"Ferris\""},
        {"\"number\": 3", "\"number\": 3.5", "rides.json cheer 0: \"number\" is not whole"},
        {"\"health\": 30", "\"health\": 0", "rides.json show \"health\""},
        {"\"center\": [0, 0, 0]", "\"center\": [0, 0]", "rides.json spinner 0 \"center\""},
      },
      [](const std::string& text) { content::RideTable::Parse(text, "rides.json", nullptr); });
}

TEST_F(RidesTest, TheShippedRideTableNamesOnlyWhatTheTownHas) {
  content::TownLayout layout;
  ASSERT_TRUE(content::TownLayout::Load("town/layout", layout));
  // Here the real layout is passed, so a name in the table that the town does not have throws and
  // fails the test.
  EXPECT_NO_THROW(content::RideTable::Parse(*engine::Resources::LoadText("town/rides.json"), "town/rides.json", &layout));
}

class RidesTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The setting is static and outlives the test. It must be off before the scene loads, and
    // TearDown turns it on again for the tests that follow.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kFrame);
    sm = game::SystemManager::Instance.get();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these pointers
    // without checking them again.
    ASSERT_NE(sm, nullptr);
    body = sm->m_Character.get();
    ASSERT_NE(body, nullptr);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Stops the character first so that speed from before the jump is not carried along. The
  // triggers at the new spot need a few frames afterwards, hence the Step that follows each call.
  void Warp(const Vector3& at) {
    auto* cc = body->GetComponent<packages::controller::RigidbodyCharacterController>();
    cc->StopMovement();
    cc->SetPosition(at);
  }
  // Gives an empty string when the manager, its source or the clip is missing, so a comparison
  // fails plainly instead of crashing.
  std::string Music() const {
    auto* sound = game::SoundManager::Instance.get();
    auto* src = sound ? sound->bgmSource.get() : nullptr;
    return src && src->clip() ? src->clip()->name : "";
  }
  engine::Color LightColour() const { return sm->m_light->color; }
  game::SystemManager* sm = nullptr;
  GameObject* body = nullptr;
};

TEST_F(RidesTownTest, TheTeddyShowDimsTheParkWithItsMusicAndTheExitPutsItBack) {
  auto* show = game::Event_TeddyShowBegin::Instance.get();
  ASSERT_NE(show, nullptr);
  GameObject* spot = sm->SpotLightShow.get();
  ASSERT_NE(spot, nullptr);
  EXPECT_FALSE(spot->activeSelf());
  sm->skyboxID = 0;
  // Taken before the show can touch the light, as the value the dimming is measured against.
  const engine::Color day = LightColour();

  // Into the park first: its own music starts at its edge.
  Warp({-103.5f, 8.6f, -76});
  Step(3, kFrame);
  EXPECT_FALSE(show->isShowBegin);
  Warp({-103.5f, 8.6f, -70});
  Step(3, kFrame);
  EXPECT_TRUE(show->isShowBegin);
  EXPECT_TRUE(sm->LightChanged);
  EXPECT_EQ(Music(), "audiostock_137981s");
  // With the 3 frames above this is about 2.6 s after entering: past the start at 2 s, but short
  // of the spotlight at 2.7 s. The next half second passes that too.
  Step(static_cast<int>(2.5f / kFrame), kFrame);
  EXPECT_TRUE(show->TeddyBegin) << "the show started 2 s in";
  EXPECT_FALSE(spot->activeSelf());
  Step(static_cast<int>(0.5f / kFrame), kFrame);
  EXPECT_TRUE(spot->activeSelf()) << "the spotlight 0.7 s after";
  EXPECT_LT(LightColour().r, day.r - 0.2f) << "the park is darker";
  EXPECT_NEAR(LightColour().r, 0.2f, 0.05f);
  // Three beats of 1.5 s.
  Step(static_cast<int>(3.0f / kFrame), kFrame);
  EXPECT_FALSE(show->TeddyShowed);
  // The check before this falls about 6.1 s after entering, when three beats of 1.5 s from the 2 s
  // mark are not yet over. This one falls at about 8.1 s, when they are.
  Step(static_cast<int>(2.0f / kFrame), kFrame);
  EXPECT_TRUE(show->TeddyShowed);
  EXPECT_EQ(show->TeddySuCnt, 3);

  // Walking in again changes nothing.
  Warp({-103.5f, 8.6f, -75});
  Step(3, kFrame);
  // Puts the park's music back before she walks in again. Without it the show's clip could still
  // be playing from the first time, and a second start could not be told apart.
  sm->Play_BGM_Yuenchi();
  Warp({-103.5f, 8.6f, -70});
  Step(3, kFrame);
  EXPECT_EQ(Music(), "audiostock_113067s") << "the show's music plays once a town load";

  Warp({-103.5f, 8.6f, -62});
  Step(3, kFrame);
  EXPECT_FALSE(sm->LightChanged);
  EXPECT_FALSE(spot->activeSelf());
  EXPECT_EQ(Music(), "audiostock_113067s");
  // The flag and the music change at once, but the light fades, so its colour is compared only
  // after 3 s.
  Step(static_cast<int>(3.0f / kFrame), kFrame);
  EXPECT_NEAR(LightColour().r, sm->GetLightTimeColor().r, 0.05f) << "the time-of-day light is back";
}

// The exit works as a toggle here: with the light unchanged the first entry dims it, and with the
// light changed the second restores it and starts the park's music.
TEST_F(RidesTownTest, TheShowsExitAtNightWithoutTheShowDimsThenRestores) {
  sm->skyboxID = 5;
  sm->LightChanged = false;
  Warp({-103.5f, 8.6f, -62});
  Step(3, kFrame);
  EXPECT_TRUE(sm->LightChanged);
  EXPECT_NEAR(sm->LightChangeColor.r, 0.7f, 1e-4f);
  // She has to leave the exit's volume first, since it is a new entry that sets it off again.
  Warp({-103.5f, 8.6f, -58});
  Step(3, kFrame);
  Warp({-103.5f, 8.6f, -62});
  Step(3, kFrame);
  EXPECT_FALSE(sm->LightChanged);
  EXPECT_EQ(Music(), "audiostock_113067s");
}

TEST_F(RidesTownTest, BeatingEveryTeddyClearsTheShowTrophyOnce) {
  auto* show = game::Event_TeddyShowBegin::Instance.get();
  auto* trophies = game::TrophyManager::Instance.get();
  ASSERT_TRUE(show && trophies);
  // Wipes every trophy so that the count of 1 at the end can only come from this show.
  for (game::Trophy& t : trophies->trophys) t.Clear = false;
  ASSERT_EQ(show->m_EnemyHealth.size(), 3u);
  const int id = static_cast<int>(game::Trophy::ID::Event_TeddyShowClear);
  for (size_t i = 0; i < show->m_EnemyHealth.size(); ++i) {
    // Checked before each blow, so the trophy must still be missing with three, two and one teddy
    // left.
    EXPECT_FALSE(trophies->MissionCheck(id)) << "teddies still standing: " << 3 - i;
    auto* h = show->m_EnemyHealth[i].get();
    // One more than the health left, so a single blow is enough whatever health the ride table
    // gives them.
    h->Damage(h->currentHealth() + 1, h->transform()->position(), Vector3::zero());
    Step(1, kFrame);
  }
  EXPECT_TRUE(show->Clear);
  EXPECT_TRUE(trophies->MissionCheck(id));
  EXPECT_EQ(trophies->ClearedCount(), 1);
  // Cleared once: another check awards nothing more.
  for (game::Trophy& t : trophies->trophys) t.Clear = false;
  // The trophy's flag was wiped again but the show's own Clear is still set, and it is this that
  // keeps the check from awarding twice.
  show->CheckGameClear();
  EXPECT_FALSE(trophies->MissionCheck(id));

  auto* empty = GameObject::Create("OtherShow")->AddComponent<game::Event_TeddyShowBegin>();
  // With no teddies in the list, a check that merely looks for one still standing would find none
  // and count the show as won.
  empty->CheckGameClear();
  EXPECT_FALSE(empty->Clear) << "a show without teddies is never cleared";
}

TEST_F(RidesTownTest, WalkingIntoTheCupsSwitchOffersTheSpeedsAndTheAnswerTurnsTheCups) {
  auto* spin = GameObject::Find("CupDodaiSpin");
  ASSERT_NE(spin, nullptr);
  auto* rot = spin->GetComponent<game::AnimeRotate>();
  ASSERT_NE(rot, nullptr);
  EXPECT_FLOAT_EQ(rot->spin.speed, 0) << "the cups stand until switched on";
  EXPECT_FALSE(rot->enabled()) << "with no work each step while they stand";
  Warp({-99, 8.1f, -143});
  Step(3, kFrame);
  auto* choices = game::SentakuManager::Instance.get();
  ASSERT_NE(choices, nullptr);
  EXPECT_EQ(choices->sentaku, game::SentakuManager::Sentaku::SpeedUpDown);
  ASSERT_TRUE(choices->EventObj);
  EXPECT_TRUE(choices->EventObj->GetComponent<game::YuenchiSwitchSpeedTrigger>());
  // Stands in for the player's answer. Choice 1 is one step up, from 0 to 5, and it also wakes the
  // rotator, which was disabled while the cups stood.
  sm->ChoiceSentakusi = 1;
  Step(3, kFrame);
  EXPECT_FLOAT_EQ(rot->spin.speed, 5);
  EXPECT_TRUE(rot->enabled());
  GameObject* seat = GameObject::Find("CupSeat_0");
  ASSERT_NE(seat, nullptr);
  const Vector3 before = seat->transform()->position();
  Step(10, kFrame);
  // Measured on a seat and not on the floor's own transform, so it also shows that the seats are
  // carried round with it.
  EXPECT_GT((seat->transform()->position() - before).magnitude(), 1.0f) << "the cups turn";
}

}  // namespace
