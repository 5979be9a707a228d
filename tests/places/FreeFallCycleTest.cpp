// The free-fall tower's cycle: the cage follows its keyed heights, the tower's
// switches fire at their times, it rides only while somebody sits in it and
// every cycle ends where it began.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/TownRides.h"
#include "engine/Engine.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "places/YuenchiFreeFallCycle.h"
#include "places/YuenchiFreeFallNoribaMove.h"
#include "tests/support/BadEdits.h"
#include "tests/support/Support.h"
#include "vehicles/CarAttack.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Call = game::YuenchiFreeFallCycle::Call;

// Builds a small tower by hand: the cage carries the cycle, the bars' animator and the noriba
// component, and a child holds the ramming box. The cycle moves the cage and passes its timed
// events to noriba, so the tests read the results off the cage's height, the bars' ON flag, the
// attack's ON flag and the box.
class FreeFallCycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    cage = GameObject::Create("Cage");
    // The cage rests at y 8 and the keyed heights count from there, so the 10 m key puts it at y
    // 18.
    cage->transform()->SetPosition({10, 8, 0});
    GameObject* ram = GameObject::Create("Ram");
    ram->transform()->SetParent(cage->transform(), false);
    box = ram->AddComponent<engine::BoxCollider>();
    attack = ram->AddComponent<game::CarAttack>();
    // The attack is given the box as its collider, which lets the tests see the ramming switch
    // turn the box on and off as well.
    attack->m_Colliders = {box};
    noriba = cage->AddComponent<game::YuenchiFreeFallNoribaMove>();
    bars = cage->AddComponent<engine::Animator>();
    auto ctrl = engine::AnimatorController::Create("t_cycle");
    // The tests read the bars through this flag and not through a pose, so one idle state is
    // enough.
    ctrl->AddParameter("ON", engine::AnimatorControllerParameterType::Bool);
    ctrl->AddState(ctrl->AddLayer("Base Layer"), "Idle", "t_cycle_idle");
    engine::AnimationClip::Create("t_cycle_idle", 1.0f, true);
    bars->SetRuntimeAnimatorController(ctrl);
    noriba->NoribaA = bars;
    cycle = cage->AddComponent<game::YuenchiFreeFallCycle>();
    cycle->m_Noriba = noriba;
    // 1 s waiting, 2 s up to 10 m, 1 s down, 1 s waiting: 5 s.
    cycle->keys = {{0, 0}, {1, 0}, {3, 10}, {4, 0}, {5, 0}};
    // In time order, as time, call and value. The ramming is on from the top key at 3 s to the
    // bottom one at 4 s, so only during the drop. The last event falls exactly on the cycle's end
    // and must still fire, or the bars would stay closed.
    cycle->events = {{0.5f, Call::NoribaClose, 1}, {3, Call::AttackSwitch, 1}, {4, Call::AttackSwitch, 0},
                     {5, Call::NoribaClose, 0}};
    rider = GameObject::Create("Rider");
    Step(1, 0.02f);
    // Done after the first step, so the tests begin with the ramming off whatever the components
    // set up in that step.
    noriba->AttackSwitch(0);
  }
  float Height() const { return cage->transform()->position().y - 8; }
  // Steps until the cycle has run `t` seconds.
  void RunTo(float t) {
    // The small tolerance stops summed float steps from costing one step too many. The limit of
    // 1000 steps, 20 s, ends the loop when the target is never read: time() starts again near 0
    // when one cycle follows another, so a target of the full 5 s can be stepped over.
    for (int i = 0; i < 1000 && cycle->time() + 1e-4f < t; ++i) Step(1, 0.02f);
  }
  GameObject* cage = nullptr;
  // A bare object: the tests say who is aboard by calling SeatRider, with no seat involved.
  GameObject* rider = nullptr;
  engine::BoxCollider* box = nullptr;
  game::CarAttack* attack = nullptr;
  game::YuenchiFreeFallNoribaMove* noriba = nullptr;
  engine::Animator* bars = nullptr;
  game::YuenchiFreeFallCycle* cycle = nullptr;
};

TEST_F(FreeFallCycleTest, TheHeightIsInterpolatedBetweenKeysAndClampedOutside) {
  struct Case {
    float t, height;
  };
  // At 2 s the cage is halfway from the key at 1 s to the one at 3 s, so 5 m; at 2.5 s it is three
  // quarters up, 7.5 m. Times of -1 and 9 take the first and last key's height.
  for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{1, 0}, Case{2, 5}, Case{2.5f, 7.5f}, Case{3, 10},
                        Case{3.5f, 5}, Case{4, 0}, Case{9, 0}})
    EXPECT_NEAR(cycle->HeightAt(c.t), c.height, 1e-4f) << c.t;
  // Stands alone without a GameObject, so the height has to come from the keys only.
  game::YuenchiFreeFallCycle none;
  EXPECT_FLOAT_EQ(none.HeightAt(2), 0) << "no keys";
}

TEST_F(FreeFallCycleTest, AnEmptyCageStandsStillAndARiderStartsACycleWithTheSwitchesAtTheirTimes) {
  // Two seconds, long enough to tell: a cycle running by mistake would be 5 m up by now.
  Step(100, 0.02f);
  EXPECT_FALSE(cycle->enabled()) << "nobody aboard: no work each step";
  EXPECT_FALSE(cycle->Running());
  EXPECT_NEAR(Height(), 0, 1e-4f);

  // The cycle has switched itself off, so seating a rider must also enable it again; it counts as
  // running before any step is taken.
  cycle->SeatRider(rider, true);
  EXPECT_TRUE(cycle->Running());
  struct Sample {
    float t;
    float height;
    bool bars, ram;
  };
  // Samples a step away from the switches' times, so each is plainly before or after.
  const Sample samples[] = {{0.46f, 0, false, false}, {0.54f, 0, true, false}, {2, 5, true, false},
                            {2.96f, 9.6f, true, false}, {3.04f, 9.6f, true, true}, {3.5f, 5, true, true},
                            {3.96f, 0.4f, true, true}, {4.04f, 0, true, false}, {4.96f, 0, true, false}};
  // The samples must stay in rising order, since RunTo only steps forward.
  for (const Sample& s : samples) {
    RunTo(s.t);
    SCOPED_TRACE(s.t);
    // The drop is the fastest part at 10 m/s, or 0.2 m in a step of 0.02 s, so 0.25 m allows for
    // being one step off.
    EXPECT_NEAR(Height(), s.height, 0.25f);
    EXPECT_EQ(bars->GetBool("ON"), s.bars) << "the bars";
    EXPECT_EQ(attack->ON, s.ram) << "the ramming";
    EXPECT_EQ(box->enabled(), s.ram);
  }
  // The rider gets up: the cycle still ends where it began, with the bars open.
  cycle->SeatRider(rider, false);
  RunTo(5);
  EXPECT_FALSE(bars->GetBool("ON"));
  EXPECT_NEAR(Height(), 0, 1e-4f);
  // Two steps more carry the cycle past its end, where with nobody aboard it stops and disables
  // itself.
  Step(2, 0.02f);
  EXPECT_FALSE(cycle->Running());
  EXPECT_FALSE(cycle->enabled());
  EXPECT_NEAR(Height(), 0, 1e-4f);
}

TEST_F(FreeFallCycleTest, TheFallingPlatformHurtsWhatItDropsOntoOnlyWhileItsRammingIsOn) {
  // As in the town: the ram is a kinematic body carried by the cage.
  auto* ramBody = box->gameObject()->AddComponent<engine::Rigidbody>();
  // Kinematic, so the cage's movement carries it and the block it hits cannot push it away.
  ramBody->SetIsKinematic(true);
  ramBody->SetUseGravity(false);
  box->SetSize({4, 0.3f, 4});
  auto make = [](const char* name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    // Without gravity the block hangs at y 12, 4 m above the cage's rest. The platform's centre
    // passes that height at about 1.8 s going up and 3.6 s coming down.
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* health = go->AddComponent<packages::controller::Health>();
    // Far more than the hit is expected to take, so the loss can be measured. The full value is
    // read after two steps and not assumed.
    health->m_MaxHealth = 1000;
    return health;
  };
  // Under the drop (the ram is on from 3 s to 4 s, falling 10 m/s) and under the climb (ram off).
  packages::controller::Health* below = make("Below", {10, 12, 0});
  Step(2, 0.02f);
  const float full = below->currentHealth();
  ASSERT_GT(full, 0);
  cycle->SeatRider(rider, true);
  // At 2.5 s the cage is 7.5 m up, already past the block, and the ramming has not come on yet.
  RunTo(2.5f);
  EXPECT_FLOAT_EQ(below->currentHealth(), full) << "met on the climb with the ramming off";
  RunTo(5);
  EXPECT_LT(below->currentHealth(), full - 20) << "met by the falling platform at about 10 m/s";
}

TEST_F(FreeFallCycleTest, ACycleFollowsAnotherWhileAnybodyIsAboard) {
  GameObject* second = GameObject::Create("Second");
  cycle->SeatRider(rider, true);
  cycle->SeatRider(second, true);
  EXPECT_EQ(cycle->riders(), 2);
  RunTo(4.5f);
  cycle->SeatRider(rider, false);
  // Stops just short of 5 s, so that the single step below is the one that crosses the end.
  RunTo(4.98f);
  // The step that ends the first cycle starts the second.
  Step(1, 0.02f);
  EXPECT_TRUE(cycle->Running()) << "one rider is still aboard";
  EXPECT_LT(cycle->time(), 0.1f);
  // The closing event at 5 s has to fire in the very step that starts the next cycle; otherwise
  // the bars would still be closed here.
  EXPECT_FALSE(bars->GetBool("ON")) << "opened at the end of the first";
  RunTo(0.6f);
  EXPECT_TRUE(bars->GetBool("ON")) << "the next cycle closed the bars again";
  RunTo(3);
  EXPECT_NEAR(Height(), 10, 0.25f) << "and rose again";
  cycle->SeatRider(second, false);
  cycle->SeatRider(second, false);
  EXPECT_EQ(cycle->riders(), 0) << "a second getting up does not count below nobody";
  // The last rider left at 3 s, at the top: the cycle is not cut short but runs on down to the
  // rest height.
  RunTo(5);
  Step(2, 0.02f);
  EXPECT_FALSE(cycle->Running());
  EXPECT_NEAR(Height(), 0, 1e-4f);
}

TEST_F(FreeFallCycleTest, TheRideTableReadsTheTowersCycleStrictly) {
  const std::string good = R"({"coaster": {"route": "R", "seats": "S", "speed": 10, "car": [1, 1, 2], "color": [1, 2, 3]},
    "balloon": {"route": "R", "seats": "S", "at": "P", "burner": "P", "speed": 1},
    "rolling": {"at": "P", "size": [9, 2, 9], "speed": 0.7},
    "swans": {"boats": "B", "seats": "S"},
    "freefall": {"seats": "S", "cycle": [[0, 0], [2, 30], [3, 0]],
                 "events": [{"at": 0.5, "call": "NoribaClose", "value": 1}, {"at": 2, "call": "AttackSwitch", "value": 1}]},
    "spinners": [], "switches": [], "cheers": [],
    "show": {"spotlight": [0, 5, 0], "teddies": "Teddy", "health": 30}})";
  const content::RideTable t = content::RideTable::Parse(good, "rides.json", nullptr);
  ASSERT_EQ(t.freefall.cycle.size(), 3u);
  // A key is a pair of time and height, so [2, 30] means 30 m at 2 s.
  EXPECT_FLOAT_EQ(t.freefall.cycle[1].time, 2);
  EXPECT_FLOAT_EQ(t.freefall.cycle[1].height, 30);
  ASSERT_EQ(t.freefall.events.size(), 2u);
  EXPECT_EQ(t.freefall.events[1].call, "AttackSwitch");
  EXPECT_EQ(t.freefall.events[1].value, 1);
  // Each row holds a piece of the good table, its replacement and the message expected from the
  // parser. Keys and events are numbered from 0. Equal key times are refused as well as falling
  // ones, and an event at 4 s is refused because the last key is at 3 s. A new row needs a search
  // text that occurs in the good table.
  testing_support::ExpectEveryEditRefused<content::RideTableError>(
      good,
      {
        {"[[0, 0], [2, 30]", "[[1, 0], [2, 30]", "rides.json freefall cycle key 0: the first key is at 0"},
        {"[2, 30], [3, 0]", "[2, 30], [2, 0]", "rides.json freefall cycle key 2: times must rise"},
        {"[2, 30]", "[2, 300]", "rides.json freefall cycle key 1: height must be 0..100"},
        {"[2, 30]", "[2]", "rides.json freefall cycle key 1: not [time, height]"},
        {"[2, 30]", "[2, \"high\"]", "rides.json freefall cycle key 1: not a number"},
        {"[[0, 0], [2, 30], [3, 0]]", "[[0, 0]]", "rides.json freefall \"cycle\": needs two keys"},
        {"\"call\": \"AttackSwitch\"", "\"call\": \"Explode\"", "rides.json freefall event 1: unknown call \"Explode\""},
        {"\"at\": 2,", "\"at\": 4,", "rides.json freefall event 1 \"at\""},
        {"\"at\": 2,", "\"at\": 0.1,", "rides.json freefall event 1: events must be in time order"},
        {"\"value\": 1}]", "\"value\": 0.5}]", "rides.json freefall event 1: \"value\" is not whole"},
        {"\"value\": 1}]", "\"value\": 1, \"when\": 2}]", "rides.json freefall event 1: unknown field \"when\""},
        {"\"cycle\": [[0, 0], [2, 30], [3, 0]],", "", "rides.json freefall \"events\": events without a cycle"},
      },
      [](const std::string& text) { content::RideTable::Parse(text, "rides.json", nullptr); });
}

}  // namespace
