// The traffic brain's steering and speed, the waypoint tracker's hops, the
// obstacle sensor's rules and timers, and the lights' and crossing's timing,
// each on bare objects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/support/Support.h"
#include "vehicles/USR_AICar.h"
#include "vehicles/USR_AICarObstacleSensor.h"
#include "vehicles/USR_TrafficLight.h"
#include "vehicles/USR_TrafficLightGroup.h"
#include "vehicles/USR_Waypoint.h"
#include "vehicles/USR_WaypointTracker.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::USR_AICar;
using game::USR_AICarObstacleSensor;
using game::USR_TrafficLight;
using game::USR_TrafficLightGroup;
using game::USR_Waypoint;
using game::USR_WaypointTracker;
using Phase = USR_TrafficLight::Phase;

// Adds nothing to the engine fixture. No scene is loaded, so a test creates every object it needs,
// and TrackerTest and SensorTest build on it.
class TrafficTest : public testing_support::EngineTest {};

// Calls Step directly with made-up directions and speeds, so no physics or frame is involved and
// each row is a pure input and output check.
TEST_F(TrafficTest, BrainSteersBySpeedAndSlowsForTurnsAndObstacles) {
  struct Case {
    const char* name;
    float speed;     // m/s, forward
    float yaw;       // degrees from the car's heading to the tracker, + right
    bool slowWaypoint, obstacle;
    // The expected speedP values fit 1 - speed / 8 held between 0.2 and 1: 3 m/s gives 0.625, 5
    // gives 0.375, 6.4 gives exactly 0.2, and reversing at -2 stays at 1. The steer demand is yaw
    // over the 35 degree wheel angle, at most 1 either way: 17.5 degrees at rest gives 0.5, while
    // 170 degrees at 4 m/s gives only 0.5 because speedP is 0.5 there.
    float speedP, steer;
    // Set once the final steer exceeds 0.2 in size: 7.35 / 35 = 0.21 sets it, 6.9 / 35 = 0.197
    // does not. At 6.4 m/s and above the steer in these rows is held to 0.2, so a far target no
    // longer sets it.
    bool slowON;
    // 25 when either slowON or the slow waypoint asks for it, otherwise 50. The brake rows sit
    // just over these caps: 7.5 m/s is 27 km/h and 14 m/s is 50.4 km/h, whereas 10 m/s is 36 km/h
    // and stays on the throttle.
    float capKmh;
    bool brakes;
  };
  // Marks the row whose tracker is exactly on the car. The offset is then the zero vector, which
  // has no direction, and the brain must still answer with zero steer. NaN compares unequal even
  // to itself, hence the isnan test below.
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"at rest, target ahead", 0, 0, false, false, 1, 0, false, 50, false},
      {"at rest, target right, within the wheel's reach", 0, 17.5f, false, false, 1, 0.5f, true, 25, false},
      {"at rest, target far left", 0, -90, false, false, 1, -1, true, 25, false},
      {"4 m/s, target behind right", 4, 170, false, false, 0.5f, 0.5f, true, 25, false},
      {"6.4 m/s, target far right", 6.4f, 90, false, false, 0.2f, 0.2f, false, 50, false},
      {"10 m/s, target far right", 10, 90, false, false, 0.2f, 0.2f, false, 50, false},
      {"a demand of 0.21", 0, 7.35f, false, false, 1, 0.21f, true, 25, false},
      {"a demand just under 0.2", 0, 6.9f, false, false, 1, 6.9f / 35, false, 50, false},
      {"slow waypoint ahead", 5, 0, true, false, 0.375f, 0, false, 25, false},
      {"over the slow cap", 7.5f, 0, true, false, 0.2f, 0, false, 25, true},
      {"over the full cap", 14, 0, false, false, 0.2f, 0, false, 50, true},
      {"something in front", 3, 0, false, true, 0.625f, 0, false, 50, true},
      {"reversing", -2, 0, false, false, 1, 0, false, 50, false},
      {"tracker on the car", 0, kNaN, false, false, 1, 0, false, 50, false},
  };
  // One brain takes every row in turn, so a slowON or a low cap carried over from an earlier row
  // would fail the next one that expects none.
  auto* brain = GameObject::Create("Car")->AddComponent<USR_AICar>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 to = Vector3::zero();
    if (!std::isnan(c.yaw)) {
      const float r = c.yaw * engine::Mathf::Deg2Rad;
      // Sine goes to x and cosine to z, so yaw 0 lies straight ahead, +90 to the right and -90 to
      // the left, 20 m off.
      to = Vector3{std::sin(r), 0, std::cos(r)} * 20;
    }
    const USR_AICar::Drive d = brain->Step(Vector3::forward(), Vector3::up(), to, c.speed, 35, c.slowWaypoint, c.obstacle);
    EXPECT_NEAR(d.SpeedP, c.speedP, 1e-4f);
    EXPECT_NEAR(d.steerInput, c.steer, 1e-3f);
    EXPECT_EQ(d.slowON, c.slowON);
    EXPECT_NEAR(d.maxSpeedForward, c.capKmh / 3.6f, 1e-4f);
    // Brake and throttle are all or nothing and never both on: a row that brakes expects 1 and 0,
    // the others 0 and 1.
    EXPECT_EQ(d.brakeInput, c.brakes ? 1 : 0);
    EXPECT_EQ(d.throttleInput, c.brakes ? 0 : 1);
  }
}

TEST_F(TrafficTest, BrainGivesTheControllerItsSpeedBackWhenSwitchedOff) {
  GameObject* car = GameObject::Create("Car");
  auto* ctl = car->AddComponent<packages::vehicle::VehicleController>();
  // Set before the brain is added, since this is the value the brain has to remember and hand back
  // later.
  ctl->maxSpeedForward = 40;
  auto* brain = car->AddComponent<USR_AICar>();
  GameObject* rabbit = GameObject::Create("Rabbit");
  // The car is at the origin facing +z, so this is 45 degrees to the right, past the 35 degree
  // wheel angle. That asks for full steer at rest and with it the 25 km/h cap.
  rabbit->transform()->SetPosition({10, 0, 10});
  brain->tracker = rabbit->AddComponent<USR_WaypointTracker>();
  Step(3, 0.02f);
  EXPECT_FLOAT_EQ(brain->MaxSpeedOriginal, 40);
  EXPECT_NEAR(ctl->maxSpeedForward, 25 / 3.6f, 1e-4f);  // steering hard from rest
  EXPECT_GT(ctl->steerInput, 0.9f);
  EXPECT_EQ(ctl->throttleInput, 1);
  // Goes back to the brain's own full cap of 50 km/h, not to the controller's 40 m/s; only
  // switching the brain off restores that.
  brain->ResetSpeed();
  EXPECT_NEAR(ctl->maxSpeedForward, 50 / 3.6f, 1e-4f);
  brain->SetEnabled(false);
  EXPECT_FLOAT_EQ(ctl->maxSpeedForward, 40);
  EXPECT_EQ(ctl->throttleInput, 0);
  // More frames with the brain off show that it no longer writes its cap over the restored value.
  Step(3, 0.02f);
  EXPECT_FLOAT_EQ(ctl->maxSpeedForward, 40);
}

// A car at the origin with its tracker, and waypoints by name.
class TrackerTest : public TrafficTest {
 protected:
  USR_Waypoint* Point(const std::string& name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<USR_Waypoint>();
  }
  // Overwrites car on each call, so a test that calls it repeatedly must destroy the earlier car
  // itself.
  USR_WaypointTracker* Tracker() {
    car = GameObject::Create("Car");
    GameObject* rabbit = GameObject::Create("Tracker");
    // With false the local pose is kept, so the tracker starts right on the car.
    rabbit->transform()->SetParent(car->transform(), false);
    return rabbit->AddComponent<USR_WaypointTracker>();
  }
  GameObject* car = nullptr;
};

// Each row calls Track once. The two distance rows put the reach between 1.9 and 2.1 m, and the
// bend rows put the slow limit between 14 and 16 degrees.
TEST_F(TrackerTest, HopsNearTheTargetAndSlowsBeforeASharpTurn) {
  struct Case {
    const char* name;
    // The bend is the angle between Next and After as seen from R, not the turn made at Next. For
    // 14 degrees After is at x = 20 * tan(14) = 4.99, level with Next, so the path itself turns by
    // 90 degrees there. The row called a right angle is 45 degrees seen from R.
    Vector3 after;  // the hop after the next one, from R at the origin; next is at (0, 0, 20)
    float carZ;     // how far short of R the car is
    bool hops, slow;
  };
  const Case cases[] = {
      {"straight on, car 1.9 m off", {0, 0, 40}, 1.9f, true, false},
      {"car 2.1 m off", {0, 0, 40}, 2.1f, false, false},
      {"a 14 degree bend", {20 * std::tan(14 * engine::Mathf::Deg2Rad), 0, 20}, 0, true, false},
      {"a 16 degree bend", {20 * std::tan(16 * engine::Mathf::Deg2Rad), 0, 20}, 0, true, true},
      {"a right angle", {20, 0, 20}, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    USR_Waypoint* r = Point("R", {0, 0, 0});
    USR_Waypoint* next = Point("Next", {0, 0, 20});
    USR_Waypoint* after = Point("After", c.after);
    r->NextWaypoints.emplace_back(next);
    next->NextWaypoints.emplace_back(after);
    // Closes the loop, so no waypoint in the row is a dead end.
    after->NextWaypoints.emplace_back(r);
    USR_WaypointTracker* t = Tracker();
    t->waypointTarget = r;
    car->transform()->SetPosition({0, 0, -c.carZ});
    t->Track();
    EXPECT_EQ(t->waypointTarget.get(), c.hops ? next : r);
    EXPECT_EQ(t->slowWaypoint, c.slow);
    // The tracker is a child of the car, yet after Track its world position must be the target's,
    // whether it hopped or not.
    EXPECT_EQ(t->transform()->position(), (c.hops ? next : r)->transform()->position());
    if (c.hops) EXPECT_EQ(t->nextWaypoint.get(), after);
    // The next row builds its own set under the same names, so this one has to go first.
    for (GameObject* go : {r->gameObject(), next->gameObject(), after->gameObject(), car})
      engine::DestroyImmediate(go);
  }
}

TEST_F(TrackerTest, DrivesToTheHopItLookedAtAndDrawsBranchesUniformly) {
  // A fixed seed makes the 400 draws the same on every run, so the count below cannot fail by
  // chance now and then.
  engine::Random::InitState(11);
  USR_Waypoint* r = Point("R", {0, 0, 0});
  // R and Fork both lie within reach of the car at the origin, so two Track calls make two hops
  // without moving it. The branches are 20 m away and end the run.
  USR_Waypoint* fork = Point("Fork", {0, 0, 0.5f});
  USR_Waypoint* left = Point("Left", {-20, 0, 0.5f});
  USR_Waypoint* right = Point("Right", {20, 0, 0.5f});
  r->NextWaypoints.emplace_back(fork);
  fork->NextWaypoints = {left, right};
  left->NextWaypoints.emplace_back(r);
  right->NextWaypoints.emplace_back(r);
  USR_WaypointTracker* t = Tracker();
  int lefts = 0;
  const int kRuns = 400;
  for (int i = 0; i < kRuns; ++i) {
    t->waypointTarget = r;
    // Track drives to the hop it has already looked at. After the previous run that is R, the only
    // way on from either branch, so it is cleared to make the first Track choose from R afresh.
    t->nextWaypoint = nullptr;
    t->Track();  // R reached: Fork next, one branch looked at
    ASSERT_EQ(t->waypointTarget.get(), fork);
    USR_Waypoint* seen = t->nextWaypoint.get();
    ASSERT_TRUE(seen == left || seen == right);
    t->Track();  // Fork is 0.5 m from the car: on to the branch looked at
    EXPECT_EQ(t->waypointTarget.get(), seen);
    lefts += seen == left;
  }
  // Allows 150 to 250. For a fair draw the standard deviation is sqrt(400 * 0.25) = 10, so the
  // margin is five of them and still catches a lopsided choice.
  EXPECT_NEAR(lefts, kRuns / 2, kRuns / 8);
}

TEST_F(TrackerTest, ADeadEndKeepsItsTargetAndSaysSoOnce) {
  testing_support::LogCapture log;
  USR_Waypoint* end = Point("End", {0, 0, 1});
  USR_Waypoint* gone = Point("Gone", {0, 0, 30});
  // The list is not empty but its one entry is destroyed below, so a check of the list's size
  // alone would not reveal the dead end.
  end->NextWaypoints.emplace_back(gone);
  engine::DestroyImmediate(gone->gameObject());
  USR_WaypointTracker* t = Tracker();
  t->waypointTarget = end;
  // End is 1 m from the car, so each of the five calls finds it reached and has nowhere to go, yet
  // the message may appear only once.
  for (int i = 0; i < 5; ++i) t->Track();
  EXPECT_EQ(t->waypointTarget.get(), end);
  EXPECT_EQ(log.Count("leads nowhere"), 1);
}

// A sensor volume and things to put in it.
class SensorTest : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    // The name is given before the sensor is created, so that a lookup by name can find layer 14
    // from the start.
    engine::LayerMask::SetLayerName(14, "AICollisionIgnored");
    sensor = GameObject::Create("Sensor")->AddComponent<USR_AICarObstacleSensor>();
    GameObject* crossing = GameObject::Create("Crossing");
    group = crossing->AddComponent<USR_TrafficLightGroup>();
    for (int g : {1, 2}) {
      GameObject* go = GameObject::Create("Light" + std::to_string(g));
      go->transform()->SetParent(crossing->transform(), false);
      go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
      auto* light = go->AddComponent<USR_TrafficLight>();
      (g == 1 ? group->trafficLightsGroup1 : group->trafficLightsGroup2).emplace_back(light);
      lights[g - 1] = go->GetComponent<engine::BoxCollider>();
    }
  }
  engine::Collider* Thing(int layer) {
    GameObject* go = GameObject::Create("Thing");
    go->SetLayer(layer);
    return go->AddComponent<engine::BoxCollider>();
  }
  USR_AICarObstacleSensor* sensor = nullptr;
  USR_TrafficLightGroup* group = nullptr;
  // The lights' trigger colliders, group 1 at index 0 and group 2 at index 1. Examine takes a
  // collider, so the tests pass these and not the light components.
  engine::Collider* lights[2] = {};
};

// Layers must be compared as numbers. A bitwise test would also let through 15, as 15 & 14 is 14,
// and the cars' layer 10, as 10 & 2 is 2.
TEST_F(SensorTest, IgnoresOnlyTheTwoNamedLayers) {
  struct Case {
    int layer;
    bool blocks;
  };
  // 14 and 2 themselves; 15 and 30 hold all of 14's bits, 3, 6, 7 and 10 (cars) all of 2's.
  const Case cases[] = {{14, false}, {2, false}, {15, true}, {30, true}, {3, true},
                        {6, true},   {7, true},  {10, true}, {0, true}};
  for (const Case& c : cases) {
    // Cleared by hand so that a flag raised by one row cannot pass for the result of the next.
    sensor->obstacleDetected = false;
    sensor->Examine(Thing(c.layer));
    EXPECT_EQ(sensor->obstacleDetected, c.blocks) << "layer " << c.layer;
  }
}

// A light of the other group neither blocks nor replaces the remembered group until the memory
// runs out, somewhere between 3.9 and 4.1 s. The same group blocks at any time.
TEST_F(SensorTest, KeepsToTheLightGroupItMetFirstWhileTheMemoryLasts) {
  struct Case {
    const char* name;
    int first;        // group met first (0: none)
    // Passed in ticks of 0.1 s, so 3.9 takes 39 of them. The 1e-4 taken off in the loop keeps
    // rounding in the running sum from adding one more.
    float age;        // seconds after that
    int then;         // group met next
    bool blocks;
    int remembered;
  };
  const Case cases[] = {
      {"first light met", 0, 0, 1, true, 1},
      {"first light met, group 2", 0, 0, 2, true, 2},
      {"same group again", 1, 1, 1, true, 1},
      {"the other group while remembered", 2, 3.9f, 1, false, 2},
      {"the other group once forgotten", 2, 4.1f, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sensor->lastTrafficLightGroup = 0;
    // Well past the memory's length, so each row starts with nothing remembered.
    sensor->elapsedTimeMemory = 10;
    sensor->obstacleDetected = false;
    if (c.first) sensor->Examine(lights[c.first - 1]);
    // The refresh lapses as well; only the memory matters here.
    for (float t = 0; t < c.age - 1e-4f; t += 0.1f) sensor->Tick(0.1f);
    // The first meeting may have raised the flag; clearing it leaves only the second Examine to be
    // judged.
    sensor->obstacleDetected = false;
    sensor->Examine(lights[c.then - 1]);
    EXPECT_EQ(sensor->obstacleDetected, c.blocks);
    EXPECT_EQ(sensor->lastTrafficLightGroup, c.remembered);
  }
}

TEST_F(SensorTest, ADetectionLapsesEveryTwoSecondsAndOnAnyLeave) {
  engine::Collider* thing = Thing(0);
  sensor->OnTriggerEnter(thing);
  EXPECT_TRUE(sensor->obstacleDetected);
  sensor->Tick(1.5f);
  EXPECT_TRUE(sensor->obstacleDetected);
  // Brings the total to exactly 2 s, which already counts as lapsed. Both steps are exact in
  // binary, so rounding plays no part.
  sensor->Tick(0.5f);
  EXPECT_FALSE(sensor->obstacleDetected);  // no leave, still cleared
  sensor->OnTriggerStay(thing);
  EXPECT_TRUE(sensor->obstacleDetected);  // set again by the next stay
  // What leaves is on an ignored layer and was never detected, while the first thing is still
  // there. The flag drops all the same, and only another stay would raise it.
  sensor->OnTriggerExit(Thing(14));
  EXPECT_FALSE(sensor->obstacleDetected);  // whatever left
}

// Cars' sensors on a layer that blocks, overlapping each other: they never
// pair, while a solid box inside one is still seen.
TEST_F(TrafficTest, SensorsIgnoreEachOtherButStillSeeWhatIsInThem) {
  // Builds a kinematic car whose child carries the sensor and its trigger volume. volumeFirst
  // picks which is added first, so both orders of waking are covered.
  auto car = [](float x, bool volumeFirst) {
    GameObject* go = GameObject::Create("Car");
    go->transform()->SetPosition({x, 0, 0});
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    GameObject* eye = GameObject::Create("ObstacleSensor");
    eye->transform()->SetParent(go->transform(), false);
    engine::BoxCollider* box = nullptr;
    USR_AICarObstacleSensor* sensor = nullptr;
    if (!volumeFirst) sensor = eye->AddComponent<USR_AICarObstacleSensor>();
    box = eye->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // With the cars at x 0, 1 and 2 the volumes span -2 to 2, -1 to 3 and 0 to 4, so every pair
    // overlaps, the outer two included.
    box->SetSize({4, 2, 4});
    if (volumeFirst) sensor = eye->AddComponent<USR_AICarObstacleSensor>();
    return std::pair{sensor, box};
  };
  // The second one wakes before its volume exists and joins at Start.
  auto [a, boxA] = car(0, true);
  auto [b, boxB] = car(1, false);
  auto [c, boxC] = car(2, true);
  Step(3);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(boxA, boxB));
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(boxB, boxC));
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(boxA, boxC));
  for (auto* s : {a, b, c}) EXPECT_FALSE(s->obstacleDetected);

  GameObject* wall = GameObject::Create("Wall");
  // Spans x from -1.75 to -1.25, which only the first volume contains; the second begins at -1.
  wall->transform()->SetPosition({-1.5f, 0, 0});
  wall->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1, 0.5f});
  Step(2);
  EXPECT_TRUE(a->obstacleDetected);
  EXPECT_FALSE(b->obstacleDetected);
  EXPECT_FALSE(c->obstacleDetected);
}

// A volume hidden from sensors, woken between two of them: neither pairs with
// it or stops for it, while a solid body where it is still stops both.
TEST_F(TrafficTest, SensorsNeverSeeAHiddenVolumeButSeeTheBodyInIt) {
  auto sensor = [](float x) {
    GameObject* go = GameObject::Create("Car");
    go->transform()->SetPosition({x, 0, 0});
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    GameObject* eye = GameObject::Create("ObstacleSensor");
    eye->transform()->SetParent(go->transform(), false);
    auto* box = eye->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({4, 2, 4});
    return std::pair{eye->AddComponent<USR_AICarObstacleSensor>(), box};
  };
  auto [a, boxA] = sensor(0);
  GameObject* volume = GameObject::Create("EntryVolume");
  // The hidden box spans 0.5 to 1.5 and both sensor volumes, -2 to 2 and 0 to 4, contain it, so
  // without the ignored pairs both would meet it.
  volume->transform()->SetPosition({1, 0, 0});
  volume->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* hidden = volume->AddComponent<engine::BoxCollider>();
  hidden->SetIsTrigger(true);
  hidden->SetSize({1, 1, 1});
  volume->AddComponent<game::SensorBlindVolume>();
  auto [b, boxB] = sensor(2);
  Step(3);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(boxA, hidden)) << "a sensor awake before it";
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(boxB, hidden)) << "a sensor woken after it";
  EXPECT_FALSE(a->obstacleDetected);
  EXPECT_FALSE(b->obstacleDetected);

  // A solid box on the same object as the blind volume. Ignoring works per pair of colliders, so
  // this one must stay visible to both sensors.
  volume->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  Step(2);
  // Index 1 is the solid box, added after the hidden trigger.
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(boxA, volume->GetComponents<engine::BoxCollider>()[1]));
  EXPECT_TRUE(a->obstacleDetected);
  EXPECT_TRUE(b->obstacleDetected);
}

TEST_F(TrafficTest, CrossingAlternatesItsGroupsWithTwoSecondsOfRedBetween) {
  GameObject* crossing = GameObject::Create("Crossing");
  auto* group = crossing->AddComponent<USR_TrafficLightGroup>();
  USR_TrafficLight* lights[2];
  GameObject* lamps[2][5];
  engine::BoxCollider* stops[2];
  const char* names[5] = {"Green", "Orange", "Red", "WalkGreen", "WalkRed"};
  for (int g = 0; g < 2; ++g) {
    GameObject* go = GameObject::Create("Light");
    go->transform()->SetParent(crossing->transform(), false);
    stops[g] = go->AddComponent<engine::BoxCollider>();
    stops[g]->SetIsTrigger(true);
    lights[g] = go->AddComponent<USR_TrafficLight>();
    for (int k = 0; k < 5; ++k) lamps[g][k] = GameObject::Create(names[k]);
    lights[g]->greenLights.emplace_back(lamps[g][0]);
    lights[g]->orangeLights.emplace_back(lamps[g][1]);
    lights[g]->redLights.emplace_back(lamps[g][2]);
    lights[g]->greenLightsWalk.emplace_back(lamps[g][3]);
    lights[g]->redLightsWalk.emplace_back(lamps[g][4]);
  }
  group->trafficLightsGroup1.emplace_back(lights[0]);
  group->trafficLightsGroup2.emplace_back(lights[1]);
  struct Case {
    float t;
    Phase one, two;
  };
  // The times fit a change every 10 s that opens with 2 s of orange: both groups at the start,
  // later only the group losing its green while the other stays red. Group 1 has green from 2 to
  // 10, group 2 from 12 to 20, and from 22 it repeats.
  const Case cases[] = {{1, Phase::Orange, Phase::Orange}, {2.5f, Phase::Green, Phase::Red},
                        {9.9f, Phase::Green, Phase::Red},  {11, Phase::Orange, Phase::Red},
                        {12.5f, Phase::Red, Phase::Green}, {21, Phase::Red, Phase::Orange},
                        {22.5f, Phase::Green, Phase::Red}, {31, Phase::Orange, Phase::Red},
                        {41, Phase::Red, Phase::Orange}};
  const float dt = 0.05f;
  float now = 0;
  for (const Case& c : cases) {
    // The margin absorbs rounding in the summed steps, so no extra step is taken; 9.9 s is only
    // two steps short of the change.
    while (now < c.t - 1e-3f) {
      Step(1, dt);
      now += dt;
    }
    SCOPED_TRACE("at " + std::to_string(c.t) + " s");
    const Phase want[2] = {c.one, c.two};
    for (int g = 0; g < 2; ++g) {
      SCOPED_TRACE("group " + std::to_string(g + 1));
      EXPECT_EQ(USR_TrafficLight::PhaseName(lights[g]->phase()), USR_TrafficLight::PhaseName(want[g]));
      EXPECT_EQ(lamps[g][0]->activeSelf(), want[g] == Phase::Green);
      EXPECT_EQ(lamps[g][1]->activeSelf(), want[g] == Phase::Orange);
      EXPECT_EQ(lamps[g][2]->activeSelf(), want[g] == Phase::Red);
      // The stop volume holds cars at orange just as at red and opens only on green.
      EXPECT_EQ(stops[g]->enabled(), want[g] != Phase::Green);
      // Walkers go while the cars' light is red and wait while it is green;
      // orange keeps what was shown.
      if (want[g] != Phase::Orange) {
        EXPECT_EQ(lamps[g][3]->activeSelf(), want[g] == Phase::Red);
        EXPECT_EQ(lamps[g][4]->activeSelf(), want[g] == Phase::Green);
      } else if (c.t > 10) {
        // In the rows past 10 s an orange group has just had green, so its walkers were waiting
        // and must go on waiting. The orange at 1 s has no phase before it, so nothing is expected
        // of the walk lamps there.
        EXPECT_FALSE(lamps[g][3]->activeSelf());
        EXPECT_TRUE(lamps[g][4]->activeSelf());
      }
    }
  }
}

}  // namespace
