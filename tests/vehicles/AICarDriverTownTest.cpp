// Self-driving patrol cars on the real town's streets: a waypoint chain
// followed to its end under the speed cap, a stop behind a standing car, and
// backing out from a wall; and the driver's own sums on a bare car.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/storage/SaveStore.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleTuning.h"
#include "tests/support/Support.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::AgentController;
using game::AICarDriver;

constexpr float kStep = 0.02f;

class AICarDriverTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kStep);
  }
  struct Car {
    GameObject* go;
    AgentController* agent;
    AICarDriver* driver;
    GameObject* lights;
  };
  // A patrol car facing east (yaw 90) on the main street.
  Car Patrol(const Vector3& at, float capKmh) {
    const auto& kinds = packages::vehicle::VehicleTuning::Shipped().kinds;
    GameObject* go = packages::vehicle::VehicleBuilder::Build(kinds.at("patrol_ai"), "PatrolCar");
    go->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, 90, 0));
    auto* agent = go->AddComponent<AgentController>();
    auto* driver = go->AddComponent<AICarDriver>();
    driver->maxSpeed = capKmh;
    GameObject* lights = GameObject::Create("RearLights");
    lights->transform()->SetParent(go->transform(), false);
    lights->SetActive(false);
    driver->rearLights = lights;
    return {go, agent, driver, lights};
  }
  static engine::Transform* Waypoint(const std::string& name) {
    GameObject* w = GameObject::Find(name);
    return w ? w->transform() : nullptr;
  }
};

TEST_F(AICarDriverTownTest, FollowsAWaypointChainRoundTheCornerUnderItsCap) {
  struct Case {
    float capKmh;
  };
  const Case cases[] = {{30}, {40}};
  const std::vector<std::string> chain{"W_X2", "W_R3_N1", "W_R3_N2"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capKmh);
    Car car = Patrol({126, 0.05f, 5}, c.capKmh);
    size_t next = 0;
    ASSERT_NE(Waypoint(chain[0]), nullptr);
    car.agent->target = Waypoint(chain[0]);
    float topKmh = 0, minUp = 1;
    bool arrived = false;
    for (int i = 0; i < static_cast<int>(90 / kStep) && !arrived; ++i) {
      Step(1, kStep);
      const Vector3 p = car.go->transform()->position();
      Vector3 to = car.agent->target->position() - p;
      to.y = 0;
      if (to.magnitude() < 10) {
        if (++next == chain.size())
          arrived = true;
        else
          car.agent->target = Waypoint(chain[next]);
      }
      // The body's own speed: the wheels' may spin past it.
      topKmh = std::max(topKmh, car.go->GetComponent<engine::Rigidbody>()->velocity().magnitude() * 3.6f);
      minUp = std::min(minUp, car.go->transform()->up().y);
      // On the crossing road (x 240..250) or its pavements once round the corner.
      if (p.z > 30) ASSERT_NEAR(p.x, 245, 7) << "at z " << p.z;
    }
    EXPECT_TRUE(arrived) << "stopped at " << next;
    EXPECT_LE(topKmh, c.capKmh + 3);
    EXPECT_GE(topKmh, c.capKmh - 3);
    EXPECT_GT(minUp, 0.9f);
    engine::DestroyImmediate(car.go);
  }
}

TEST_F(AICarDriverTownTest, BrakesHardForStandingCarsAcrossTheStreet) {
  // Both lanes blocked by cars whose agents have no target (they stand braked).
  std::vector<Car> standing{Patrol({200, 0.05f, 2.5f}, 40), Patrol({200, 0.05f, 7.5f}, 40)};
  Car car = Patrol({150, 0.05f, 5}, 40);
  // Wide berth: the separation radii add up to 15 m.
  car.agent->strengths.seperationDistance = 30;
  for (Car& s : standing) s.agent->strengths.seperationDistance = 30;
  Step(2, kStep);  // all agents exist when the moving one starts
  car.agent->target = Waypoint("W_R1_E");
  auto* body = car.go->GetComponent<engine::Rigidbody>();
  float nearest = 1e9f, topKmh = 0, slowest = 1e9f;
  bool lit = false;
  for (int i = 0; i < static_cast<int>(20 / kStep); ++i) {
    Step(1, kStep);
    const Vector3 p = car.go->transform()->position();
    for (const Car& s : standing) {
      Vector3 d = s.go->transform()->position() - p;
      d.y = 0;
      nearest = std::min(nearest, d.magnitude());
    }
    const float kmh = body->velocity().magnitude() * 3.6f;
    topKmh = std::max(topKmh, kmh);
    // Its speed in the last 15 m short of them, once it got going.
    if (topKmh > 25 && p.x > 185 && p.x < 200) slowest = std::min(slowest, kmh);
    lit = lit || car.lights->activeSelf();
  }
  EXPECT_GT(topKmh, 25);
  EXPECT_LT(slowest, 12);  // from its cap of 40 km/h
  EXPECT_TRUE(lit);
  EXPECT_GT(nearest, 4.6f);  // a car's length: never rammed them
  for (const Car& s : standing) EXPECT_NEAR(s.go->transform()->position().x, 200, 0.5f);
}

TEST_F(AICarDriverTownTest, BacksOutFromAWallItDroveInto) {
  struct Case {
    bool canReverse;
    bool backsOut;
    int sensorFrames;  // the town's patrol cars cast their rays every other frame
  };
  const Case cases[] = {{true, true, 1}, {false, false, 1}, {true, true, 2}, {false, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.canReverse << " rays every " << c.sensorFrames);
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({172, 1, 5});
    wall->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 12});
    Car car = Patrol({160, 0.05f, 5}, 40);
    car.agent->reverseControl.canReverse = c.canReverse;
    car.agent->sensorFrames = c.sensorFrames;
    car.agent->target = Waypoint("W_X2");
    float nearest = 1e9f;
    bool reversed = false;
    for (int i = 0; i < static_cast<int>(12 / kStep); ++i) {
      Step(1, kStep);
      nearest = std::min(nearest, 171.5f - car.go->transform()->position().x);
      reversed = reversed || car.driver->IsReversing();
    }
    const float away = 171.5f - car.go->transform()->position().x;
    EXPECT_LT(nearest, 3.5f);  // it reached the wall
    EXPECT_EQ(reversed, c.backsOut);
    if (c.backsOut)
      EXPECT_GT(away, nearest + 5);
    else
      EXPECT_LT(away, nearest + 1);
    engine::DestroyImmediate(car.go);
    engine::DestroyImmediate(wall);
  }
}

TEST_F(AICarDriverTownTest, SlowsInsideASpeedLimitZoneAndPicksUpAfter) {
  GameObject* zoneObj = GameObject::Create("SlowZone");
  zoneObj->transform()->SetPosition({230, 1, 5});
  auto* box = zoneObj->AddComponent<engine::BoxCollider>();
  box->SetSize({80, 2, 10});
  box->SetIsTrigger(true);
  zoneObj->AddComponent<game::LimitedSpeedZone>()->maxSpeed = 20;
  Car car = Patrol({20, 0.05f, 5}, 60);
  car.agent->target = Waypoint("W_R1_END");
  auto* body = car.go->GetComponent<engine::Rigidbody>();
  float before = 0, insideTop = 0, after = 0;
  for (int i = 0; i < static_cast<int>(60 / kStep); ++i) {
    Step(1, kStep);
    const float x = car.go->transform()->position().x;
    const float kmh = body->velocity().magnitude() * 3.6f;
    if (x < 190) before = std::max(before, kmh);
    // Held at the limit once it has braked down (rear wheels only: about 50 m).
    if (x > 245 && x < 270) insideTop = std::max(insideTop, kmh);
    if (x > 270 && x < 440) after = std::max(after, kmh);
  }
  EXPECT_GT(before, 40);
  EXPECT_LT(insideTop, 23);
  EXPECT_GT(after, 40);
  EXPECT_FALSE(car.driver->limitSpeed);
}

// The driver's own sums on a car with no wheels.
class AICarDriverTest : public testing_support::EngineTest {};

TEST_F(AICarDriverTest, GearTableGivesTorqueAndGear) {
  struct Case {
    float rpm;
    float torque;
    int gear;
  };
  const Case cases[] = {{999, 400, 0}, {1000, 300, 1}, {2500, 200, 1}};
  auto* d = GameObject::Create("Car")->AddComponent<AICarDriver>();
  d->gears = {{1000, 2}, {2000, 1.5f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(d->GetCurrentTorque(c.rpm), c.torque) << c.rpm;
    EXPECT_EQ(d->currentGear, c.gear) << c.rpm;
  }
  d->gears.clear();
  EXPECT_FLOAT_EQ(d->GetCurrentTorque(10), 200);
}

TEST_F(AICarDriverTest, DrivingStepByCapZoneTargetAndInput) {
  struct Case {
    const char* name;
    float speedKmh;
    float zoneKmh;     // <0: outside any zone
    float wishYaw;     // degrees off the car's heading
    bool detected;
    bool player;
    float rpm;         // mean wheel revolutions the step starts from
    float throttle;    // the player's
    bool drives;       // gear torque on the motor wheel, else the hand brake
    float steerAngle;  // the steering wheel after one 0.02 s step
  };
  const Case cases[] = {
      {"at the cap", 120, -1, 0, false, false, 0, 0, false, 0},
      {"just under it", 119, -1, 0, false, false, 0, 0, true, 0},
      {"at a zone's limit", 30, 30, 0, false, false, 0, 0, true, 0},
      {"over it", 31, 30, 0, false, false, 0, 0, false, 0},
      {"target to the side", 50, -1, 120, false, false, 0, 0, true, 12},
      {"target to the side, something seen", 50, -1, 120, true, false, 0, 0, false, 12},
      {"wish inside the dead zone", 50, -1, 4, false, false, 0, 0, true, 0},
      {"wish just past it", 50, -1, 10, false, false, 0, 0, true, 4},
      {"player forward, wheels at -0.5 rpm", 0, -1, 0, false, true, -0.5f, 1, true, 0},
      {"player forward, wheels at -0.51 rpm", 0, -1, 0, false, true, -0.51f, 1, false, 0},
      {"player lets go", 10, -1, 0, false, true, 100, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create("Car");
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 50});
    auto* agent = go->AddComponent<AgentController>();
    agent->target = target->transform();
    auto* d = go->AddComponent<AICarDriver>();
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetParent(go->transform(), false);
    auto* wc = wheel->AddComponent<engine::WheelCollider>();
    d->wheels.push_back({wc, {}, true, true});
    d->gears = {{1000, 2}};
    d->controlType = AICarDriver::ControlTypes::UI_SteerWheel_BTNS;
    Step(1, kStep);  // started
    d->currentSpeed = c.speedKmh;
    d->limitSpeed = c.zoneKmh >= 0;
    d->limitedSpeed = c.zoneKmh;
    const float yaw = c.wishYaw * engine::Mathf::Deg2Rad;
    agent->steerVector = {std::sin(yaw), 0, std::cos(yaw)};
    agent->didHit = c.detected;
    d->controlledByPlayer = c.player;
    d->currentRPM = c.rpm;
    d->SetInputY(c.throttle);
    d->DriveStep(kStep);
    EXPECT_FLOAT_EQ(wc->motorTorque, c.drives ? 400 : 0);
    EXPECT_FLOAT_EQ(wc->brakeTorque, c.drives ? 0 : d->handBrakeTorque);
    EXPECT_NEAR(wc->steerAngle, c.steerAngle, 0.01f);
    engine::DestroyImmediate(go);
    engine::DestroyImmediate(target);
  }
}

TEST_F(AICarDriverTest, CentreOfMassSinksWithSpeedInSmallSteps) {
  GameObject* go = GameObject::Create("Car");
  go->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 4});
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  go->AddComponent<AgentController>();
  auto* d = go->AddComponent<AICarDriver>();
  d->centerOfMass = {0, 0.4f, 0.1f};
  Step(1, kStep);  // started: the body holds the resting centre
  ASSERT_EQ(body->centerOfMass(), d->centerOfMass);
  // Full sink (centerOfMassAdditiveY) from maxSpeed x 0.27 m/s on.
  const float full = d->maxSpeed * 0.27f;
  auto wanted = [&](float speed) {
    return d->centerOfMass.y + std::min(speed / full, 1.0f) * d->centerOfMassAdditiveY;
  };
  struct Case {
    float speed;  // m/s
    bool exact;   // at rest and at full sink the body's lands on the mark
  };
  std::vector<Case> cases{{0, true}};
  // Up past the full sink in 0.1 m/s steps, then back down to rest.
  for (float v = 0.1f; v < full + 3; v += 0.1f) cases.push_back({v, v >= full});
  for (float v = full + 3; v > 0.05f; v -= 0.1f) cases.push_back({v, v >= full});
  cases.push_back({0, true});
  int moves = 0;
  float last = body->centerOfMass().y;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    body->SetVelocity({0, 0, c.speed});
    d->DriveStep(kStep);
    const Vector3 com = body->centerOfMass();
    EXPECT_FLOAT_EQ(com.x, d->centerOfMass.x);
    EXPECT_FLOAT_EQ(com.z, d->centerOfMass.z);
    EXPECT_NEAR(d->currentCenterOfMass.y, wanted(c.speed), 1e-5f);
    if (c.exact) {
      EXPECT_NEAR(com.y, wanted(c.speed), 1e-5f);
    } else {
      EXPECT_LT(std::fabs(com.y - wanted(c.speed)), AICarDriver::kCenterOfMassStep + 1e-5f);
    }
    if (com.y != last) ++moves;
    last = com.y;
  }
  // The body followed in steps, not at every speed change.
  EXPECT_GT(moves, 10);
  EXPECT_LT(moves, static_cast<int>(cases.size()) / 2);
}

TEST_F(AICarDriverTest, InputTypePreferenceChoosesTheControls) {
  engine::SaveStore::UseMemoryDefault();
  struct Case {
    int stored;
    AICarDriver::ControlTypes want;
  };
  using CT = AICarDriver::ControlTypes;
  // Each from the last; a value out of range leaves the last one.
  const Case cases[] = {{2, CT::UI_SteerWheel_BTNS}, {1, CT::UI_Tap_and_Acc_Control},
                        {7, CT::UI_Tap_and_Acc_Control}, {-1, CT::UI_Tap_and_Acc_Control},
                        {0, CT::Keyboard}};
  auto* d = GameObject::Create("Car")->AddComponent<AICarDriver>();
  for (const Case& c : cases) {
    engine::Prefs::SetInt("InputType", c.stored);
    d->SetNewControls();
    EXPECT_EQ(d->controlType, c.want) << c.stored;
  }
}

TEST_F(AICarDriverTest, SirenLampsLightOneAtATimeInTurn) {
  GameObject* car = GameObject::Create("Car");
  auto* d = car->AddComponent<AICarDriver>();
  std::vector<engine::MeshRenderer*> lamps;
  for (int i = 0; i < 3; ++i) {
    GameObject* lamp = GameObject::Create("Lamp");
    lamps.push_back(lamp->AddComponent<engine::MeshRenderer>());
    d->SirenLamp.emplace_back(lamp);
  }
  d->Siren = true;
  Step(1, kStep);  // started
  std::vector<int> order;
  for (int i = 0; i < 200 && order.size() < 5; ++i) {
    d->SirenLamps(0.05f);
    int lit = -1, count = 0;
    for (int k = 0; k < 3; ++k)
      if (lamps[static_cast<size_t>(k)]->enabled()) lit = k, ++count;
    if (count == 1 && (order.empty() || order.back() != lit)) order.push_back(lit);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2}));
}

}  // namespace
