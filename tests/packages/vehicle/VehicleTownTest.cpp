// Every car kind on the real town's main street: 100 m east down the lane,
// a stop, and a turn into the crossing's northern road, on its wheels and on
// the road the whole way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Content.h"
#include "content/TownTraffic.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleTuning.h"
#include "tests/support/Support.h"

namespace {

using namespace engine;
using packages::vehicle::VehicleBuilder;
using packages::vehicle::VehicleController;
using packages::vehicle::VehicleTuning;

class VehicleTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    SceneManager::LoadSceneNow("quillworld");
    // The main street to itself: the town's traffic is taken off.
    if (GameObject* traffic = GameObject::Find(content::kTrafficCarsGroup)) DestroyImmediate(traffic);
    Step(2, 0.02f);
  }
};

// Heading about world up, degrees, 0 along +z, 90 along +x.
float Heading(const Transform* t) {
  Vector3 f = t->forward();
  return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

TEST_F(VehicleTownTest, EveryKindDrivesDownTheMainStreetStopsAndTurns) {
  // The main street runs east along z = 5 (lane 0..10) with a crossing road north at x = 245.
  for (const auto& [name, kind] : VehicleTuning::Shipped().kinds) {
    SCOPED_TRACE(name);
    GameObject* go = VehicleBuilder::Build(kind, name);
    go->transform()->SetPositionAndRotation({30, 0.05f, 5}, Quaternion::Euler(0, 90, 0));
    auto* car = go->GetComponent<VehicleController>();
    Step(50, 0.02f);
    float minUp = 1, zLo = 5, zHi = 5;
    int wheelsUp = 0;
    auto drive = [&](float throttle, float brake, auto steerFor, auto done, float seconds) {
      for (int i = 0; i < static_cast<int>(seconds / 0.02f) && !done(); ++i) {
        car->throttleInput = throttle;
        car->brakeInput = brake;
        car->steerInput = steerFor();
        Step(1, 0.02f);
        minUp = std::min(minUp, go->transform()->up().y);
        const Vector3 p = go->transform()->position();
        if (p.x < 240 - 12) {
          zLo = std::min(zLo, p.z);
          zHi = std::max(zHi, p.z);
        }
        for (auto& w : car->wheels) wheelsUp += !w.collider->isGrounded();
      }
      return done();
    };
    // Keeps to the lane's middle, as a driver looking ahead would.
    auto lane = [&] {
      const float off = go->transform()->position().z - 5;
      const float yaw = Mathf::DeltaAngle(90, Heading(go->transform()));
      return Mathf::Clamp(off * 0.15f - yaw * 0.05f, -1.0f, 1.0f);
    };
    const float x0 = go->transform()->position().x;
    ASSERT_TRUE(drive(
        1, 0, lane, [&] { return go->transform()->position().x > x0 + 100; }, 30));
    EXPECT_GT(car->speed(), 12.0f);  // a car's speed after 100 m, not a crawl
    ASSERT_TRUE(drive(
        0, 1, lane, [&] { return std::fabs(car->speed()) < 0.05f; }, 20));
    // Into the crossing, slowly, and round to the north: the turn starts a
    // turning circle short of the crossing road's middle.
    const float wheelbase = kind.axles.front().z - kind.axles.back().z;
    const float radius = wheelbase / std::tan(kind.maxSteerAngle * Mathf::Deg2Rad) * 1.2f;
    // At about 20 km/h, as into any corner.
    auto slow = [&] {
      car->throttleInput = car->speed() < 5 ? 0.5f : 0.0f;
      car->brakeInput = car->speed() > 6 ? 0.5f : 0.0f;
    };
    ASSERT_TRUE(drive(
        0, 0,
        [&] {
          slow();
          return lane();
        },
        [&] { return go->transform()->position().x > 245 - radius; }, 60));
    const bool turned = drive(
        0, 0,
        [&] {
          slow();
          return -1.0f;
        },
        [&] { return std::fabs(Mathf::DeltaAngle(0, Heading(go->transform()))) < 10; }, 15);
    EXPECT_TRUE(turned) << "heading " << Heading(go->transform());
    EXPECT_NEAR(go->transform()->position().x, 245, 12);  // on the crossing's road
    EXPECT_GT(minUp, 0.9f);
    EXPECT_GT(zLo, 1.0f);
    EXPECT_LT(zHi, 9.0f);
    EXPECT_LT(wheelsUp, 20);
    DestroyImmediate(go);
  }
}

}  // namespace
