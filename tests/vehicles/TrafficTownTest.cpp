// The town's traffic: a traffic car drives its loop of the streets for five
// minutes on its wheels, on the road and never into a red light's stop volume,
// stopping at red and going at green; it waits behind a crate, a body or a car
// in its lane and goes on once it is gone; the crossings' lights alternate and switch the
// walk-stop volumes with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/TownLayout.h"
#include "content/TownScene.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleTuning.h"
#include "tests/support/Support.h"
#include "vehicles/RideableCar.h"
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
using game::USR_TrafficLight;
using Phase = USR_TrafficLight::Phase;

constexpr float kStep = 0.02f;

class TrafficTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kStep);
    layout = content::CurrentTownLayout();
    ASSERT_NE(layout, nullptr);
  }
  static USR_AICar* Traffic(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<USR_AICar>() : nullptr;
  }
  // The light of `group` at a crossing.
  static USR_TrafficLight* Light(const std::string& crossing, int group) {
    GameObject* go = GameObject::Find(crossing);
    auto* control = go ? go->GetComponent<game::USR_TrafficLightGroup>() : nullptr;
    if (!control) return nullptr;
    const auto& lights = group == 1 ? control->trafficLightsGroup1 : control->trafficLightsGroup2;
    return lights.empty() ? nullptr : lights.front().get();
  }
  // On the carriageway of a street (sidewalks not counted).
  bool OnRoad(const Vector3& p) const {
    for (const auto& b : layout->blocks)
      if (b.name.rfind("Road_", 0) == 0 && std::fabs(p.x - b.center.x) <= b.size.x / 2 &&
          std::fabs(p.z - b.center.z) <= b.size.z / 2)
        return true;
    return false;
  }
  const content::TownLayout* layout = nullptr;
};

TEST_F(TrafficTownTest, TrafficCarDrivesItsLoopForFiveMinutesOnTheRoadAndKeepsToTheLights) {
  USR_AICar* brain = Traffic("TrafficCar_1");
  ASSERT_NE(brain, nullptr);
  GameObject* car = brain->gameObject();
  auto* ctl = car->GetComponent<packages::vehicle::VehicleController>();
  ASSERT_NE(ctl, nullptr);
  game::USR_WaypointTracker* tracker = brain->tracker.get();
  ASSERT_NE(tracker, nullptr);
  struct Stop {
    const content::TownLayout::Volume* volume;
    USR_TrafficLight* light;
  };
  std::vector<Stop> stops;
  for (const auto& v : layout->volumes)
    if (v.kind == "trafficstop") stops.push_back({&v, Light(v.target, v.num)});
  ASSERT_EQ(stops.size(), 4u);

  std::set<std::string> visited;
  std::string target = tracker->waypointTarget->gameObject()->name;
  int hops = 0, wrongHops = 0, offRoad = 0, redRuns = 0;
  int redWaits = 0, greenGoes = 0;
  float minUp = 1, topKmh = 0;
  const Stop* waitingAt = nullptr;
  std::vector<bool> wasInside(stops.size(), false);
  for (int i = 0; i < static_cast<int>(300 / kStep); ++i) {
    Step(1, kStep);
    const Vector3 p = car->transform()->position();
    minUp = std::min(minUp, car->transform()->up().y);
    if (!OnRoad(p)) ++offRoad;
    const float kmh = std::fabs(ctl->speed()) * 3.6f;
    topKmh = std::max(topKmh, kmh);
    game::USR_Waypoint* now = tracker->waypointTarget.get();
    ASSERT_NE(now, nullptr);
    if (now->gameObject()->name != target) {
      // Each new target follows from the last one.
      bool successor = false;
      for (const auto& n : GameObject::Find(target)->GetComponent<game::USR_Waypoint>()->NextWaypoints)
        successor = successor || n.get() == now;
      wrongHops += !successor;
      target = now->gameObject()->name;
      visited.insert(target);
      ++hops;
    }
    for (const Stop& s : stops) {
      const Vector3 d = p - s.volume->center;
      const bool inside = std::fabs(d.x) < s.volume->size.x / 2 && std::fabs(d.z) < s.volume->size.z / 2;
      // Driving onto the stop line at red (one caught on it at orange waits there).
      const size_t k = static_cast<size_t>(&s - stops.data());
      if (inside && !wasInside[k] && s.light->phase() == Phase::Red) ++redRuns;
      wasInside[k] = inside;
      // Standing within a car's length or two of the volume while it holds.
      if (!waitingAt && kmh < 1 && d.magnitude() < 14 && s.light->phase() == Phase::Red) {
        waitingAt = &s;
        ++redWaits;
      }
    }
    if (waitingAt && kmh > 5) {
      greenGoes += waitingAt->light->phase() == Phase::Green;
      waitingAt = nullptr;
    }
  }
  EXPECT_EQ(wrongHops, 0);
  EXPECT_GE(hops, 24);  // two laps at least
  EXPECT_EQ(visited.size(), 12u);
  EXPECT_EQ(offRoad, 0);
  EXPECT_GT(minUp, 0.9f);
  EXPECT_GT(topKmh, 40);
  EXPECT_LE(topKmh, 53);
  EXPECT_EQ(redRuns, 0);
  EXPECT_GE(redWaits, 1);
  EXPECT_EQ(greenGoes, redWaits);
}

TEST_F(TrafficTownTest, WaitsBehindWhateverStandsInItsLaneAndGoesOnWhenItIsGone) {
  USR_AICar* brain = Traffic("TrafficCar_1");
  ASSERT_NE(brain, nullptr);
  GameObject* car = brain->gameObject();
  auto* ctl = car->GetComponent<packages::vehicle::VehicleController>();
  enum class What { Crate, LooseBody, ParkedCar };
  struct Case {
    const char* name;
    What what;
  };
  const Case cases[] = {{"a crate", What::Crate}, {"a loose body", What::LooseBody}, {"a parked car", What::ParkedCar}};
  auto* body = car->GetComponent<engine::Rigidbody>();
  // Alone on the streets: the others would queue in front of it.
  for (USR_AICar* other : engine::FindObjectsOfType<USR_AICar>())
    if (other != brain) engine::DestroyImmediate(other->gameObject());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back on its start, at rest, heading for the first crossing.
    car->transform()->SetPositionAndRotation({150, 0.1f, 7.5f}, engine::Quaternion::Euler(0, -90, 0));
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    brain->tracker->waypointTarget = GameObject::Find("T_X1_In")->GetComponent<game::USR_Waypoint>();
    const Vector3 at{110, 0, 7.5f};
    GameObject* block = nullptr;
    if (c.what == What::ParkedCar) {
      const auto& kind = packages::vehicle::VehicleTuning::Shipped().kinds.at("sedan");
      block = packages::vehicle::VehicleBuilder::Build(kind, "StandingCar");
      block->transform()->SetPositionAndRotation(at + Vector3{0, 0.05f, 0}, engine::Quaternion::Euler(0, -90, 0));
      game::RideableCar::Fit(block, kind.bodySize, kind.bodyCenter);
    } else {
      block = GameObject::Create("Block");
      block->transform()->SetPosition(at + Vector3{0, 0.9f, 0});
      block->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
      if (c.what == What::LooseBody) block->AddComponent<engine::Rigidbody>()->SetMass(70);
    }
    const float reach = c.what == What::ParkedCar ? 2.4f : 0.3f;  // its half length
    float gap = 1e9f, slowest = 1e9f;
    bool pressed = false, slept = false;
    for (int i = 0; i < static_cast<int>(15 / kStep); ++i) {
      Step(1, kStep);
      gap = std::min(gap, car->transform()->position().x - block->transform()->position().x - reach);
      if (i > static_cast<int>(10 / kStep)) {
        slowest = std::min(slowest, std::fabs(ctl->speed()));
        // Through the detection's lapses too: not one step of throttle.
        pressed = pressed || ctl->throttleInput != 0;
        slept = slept || body->IsSleeping();
      }
    }
    EXPECT_LT(slowest, 0.2f);
    EXPECT_FALSE(pressed) << "the throttle with something in front";
    EXPECT_TRUE(slept) << "a waiting car at rest falls asleep";
    EXPECT_GT(gap, 2.2f);  // its bumper, about 2 m ahead of its middle, short of it
    EXPECT_LT(gap, 12);
    EXPECT_NEAR(block->transform()->position().x, at.x, 0.05f);
    const float waited = car->transform()->position().x;
    engine::DestroyImmediate(block);
    Step(static_cast<int>(4 / kStep), kStep);
    EXPECT_LT(car->transform()->position().x, waited - 10) << "on again";
  }
}

// The static world inside a car's entry volume, at the volume's pose now.
std::vector<std::string> WorldInEntryVolume(GameObject* car) {
  engine::Transform* entry = car->transform()->Find("CarEnterTrigger");
  auto* box = entry ? entry->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
  if (!box) return {"no entry volume"};
  std::vector<std::string> found;
  for (engine::Collider* c : engine::Physics::OverlapBox(entry->TransformPoint(box->center()), box->size() / 2,
                                                         entry->rotation(), engine::kAllLayers,
                                                         engine::QueryTriggerInteraction::Ignore))
    if (!c->attachedRigidbody()) found.push_back(c->gameObject()->name);
  return found;
}

// The entry volume keeps clear of the road under a driving car, and still takes
// in someone standing at a door of every kind of car.
TEST_F(TrafficTownTest, EntryVolumeStaysOffTheRoadAndTakesInSomeoneAtTheDoor) {
  USR_AICar* brain = Traffic("TrafficCar_1");
  ASSERT_NE(brain, nullptr);
  int touching = 0;
  for (int i = 0; i < static_cast<int>(20 / kStep); ++i) {
    Step(1, kStep);
    touching += !WorldInEntryVolume(brain->gameObject()).empty();
  }
  EXPECT_EQ(touching, 0) << "steps with the road inside a driving car's volume";

  for (const auto& [name, kind] : packages::vehicle::VehicleTuning::Shipped().kinds) {
    SCOPED_TRACE(name);
    GameObject* car = packages::vehicle::VehicleBuilder::Build(kind, "DoorCar");
    car->transform()->SetPositionAndRotation({40, 0.05f, 5}, engine::Quaternion::Euler(0, 90, 0));
    game::RideableCar::Fit(car, kind.bodySize, kind.bodyCenter, false);
    Step(static_cast<int>(1 / kStep), kStep);
    EXPECT_TRUE(WorldInEntryVolume(car).empty());
    engine::Collider* volume =
        car->transform()->Find("CarEnterTrigger")->gameObject()->GetComponent<engine::BoxCollider>();
    // Shins and chest of someone half a metre off either side, by the front seats.
    for (float side : {-1.0f, 1.0f})
      for (float height : {0.3f, 1.4f}) {
        const Vector3 at = car->transform()->TransformPoint({side * (kind.bodySize.x / 2 + 0.5f), 0, 0.3f});
        const auto hits = engine::Physics::OverlapSphere({at.x, height, at.z}, 0.2f, engine::kAllLayers,
                                                         engine::QueryTriggerInteraction::Collide);
        EXPECT_NE(std::find(hits.begin(), hits.end(), volume), hits.end()) << "side " << side << " at " << height;
      }
    engine::DestroyImmediate(car);
  }
}

// A traffic car's sensor sees another car's body, not the volumes round it.
TEST_F(TrafficTownTest, SensorsSeeOtherCarsBodiesButNotTheirEntryAndHitVolumes) {
  USR_AICar* one = Traffic("TrafficCar_1");
  USR_AICar* two = Traffic("TrafficCar_2");
  ASSERT_TRUE(one && two);
  auto* eye = one->obstacleSensor->GetComponent<engine::Collider>();
  ASSERT_NE(eye, nullptr);
  GameObject* other = two->gameObject();
  auto volume = [&](const char* name) {
    engine::Transform* t = other->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::Collider>() : nullptr;
  };
  for (const char* name : {"CarEnterTrigger", "ImpulseTrigger"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(volume(name), nullptr);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(eye, volume(name)));
  }
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(eye, other->GetComponent<engine::Collider>())) << "the body";
}

TEST_F(TrafficTownTest, CrossingsAlternateEveryTenSecondsAndSwitchTheirWalkStops) {
  struct Watched {
    std::string crossing, walkStop;
  };
  const std::vector<Watched> crossings{{"Crossing_X1", "WalkStop_X1"}, {"Crossing_X2", "WalkStop_X2"},
                                       {"Crossing_X3", "WalkStop_X3"}, {"Crossing_X4", "WalkStop_X4"}};
  struct Case {
    float t;
    Phase one, two;
  };
  // Since the town started (two frames of 0.02 s ago).
  const Case cases[] = {{1, Phase::Orange, Phase::Orange}, {3, Phase::Green, Phase::Red},
                        {11, Phase::Orange, Phase::Red},   {13, Phase::Red, Phase::Green},
                        {21, Phase::Red, Phase::Orange},   {23, Phase::Green, Phase::Red}};
  float now = 2 * kStep;
  for (const Case& c : cases) {
    Step(static_cast<int>(std::lround((c.t - now) / kStep)), kStep);
    now = c.t;
    for (const Watched& w : crossings) {
      SCOPED_TRACE(w.crossing + " at " + std::to_string(c.t));
      USR_TrafficLight* one = Light(w.crossing, 1);
      USR_TrafficLight* two = Light(w.crossing, 2);
      ASSERT_TRUE(one && two);
      EXPECT_EQ(USR_TrafficLight::PhaseName(one->phase()), USR_TrafficLight::PhaseName(c.one));
      EXPECT_EQ(USR_TrafficLight::PhaseName(two->phase()), USR_TrafficLight::PhaseName(c.two));
      // Walkers wait on the crossing over the road of group 2 unless group 1 has green.
      GameObject* walk = GameObject::Find(w.walkStop);
      ASSERT_NE(walk, nullptr);
      EXPECT_TRUE(walk->CompareTag("WalkStop"));
      EXPECT_EQ(walk->GetComponent<engine::BoxCollider>()->enabled(), c.one != Phase::Green);
      // The light's own stop volumes follow it too.
      for (engine::BoxCollider* box : one->gameObject()->GetComponents<engine::BoxCollider>())
        EXPECT_EQ(box->enabled(), c.one != Phase::Green);
    }
  }
}

}  // namespace
