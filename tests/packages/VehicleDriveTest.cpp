// Every shipped car kind on flat ground: it settles on its wheels, reaches its
// top speed and no more, brakes to a stop, turns both ways and reverses, and
// stays on its wheels throughout.
#include <algorithm>
#include <set>

#include "tests/packages/VehicleFixture.h"

namespace vehicle_test {
namespace {

const char* const kKinds[] = {"compact", "sports",    "sedan",  "keitora",     "miniban",
                              "ambulance", "patrol", "patrol_ai", "fire_engine"};

TEST(VehicleKinds, EveryShippedKindIsDrivenBelow) {
  testing_support::LogCapture log;
  std::set<std::string> shipped, tested(std::begin(kKinds), std::end(kKinds));
  for (const auto& [name, kind] : VehicleTuning::Shipped().kinds) shipped.insert(name);
  EXPECT_EQ(shipped, tested);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

class VehicleKindDriveTest : public VehicleTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    Ground();
    car = Car(GetParam(), {0, 0.05f, -1400});
    kind = &Kind(GetParam());
  }
  // Lowest the car's up axis got and the most any wheel stayed off the ground in a row.
  void Watch() {
    minUp = std::min(minUp, car->transform()->up().y);
    bool allDown = true;
    for (auto& w : car->wheels) allDown &= w.collider->isGrounded();
    airborne = allDown ? 0 : airborne + 1;
    maxAirborne = std::max(maxAirborne, airborne);
  }
  void Inputs(float throttle, float steer = 0, float brake = 0, float handbrake = 0) {
    car->throttleInput = throttle;
    car->steerInput = steer;
    car->brakeInput = brake;
    car->handbrakeInput = handbrake;
  }

  VehicleController* car = nullptr;
  const VehicleKind* kind = nullptr;
  float minUp = 1;
  int airborne = 0, maxAirborne = 0;
};

TEST_P(VehicleKindDriveTest, DrivesToTopSpeedBrakesTurnsAndReverses) {
  const float top = kind->topSpeedKmh / 3.6f;
  auto watch = [this] { Watch(); };

  // At rest on its springs with every wheel down, origin near the ground.
  for (auto& w : car->wheels) EXPECT_TRUE(w.collider->isGrounded());
  EXPECT_NEAR(car->transform()->position().y, 0.0f, 0.08f);
  EXPECT_LT(car->rb()->velocity().magnitude(), 0.05f);

  // Full throttle: up through the gears to its top speed, never past it.
  Inputs(1);
  int lastGear = 1;
  bool gearsRise = true;
  float fastest = 0;
  const bool reached = RunUntil(60, [&] { return car->speed() >= 0.9f * top; },
                                [&] {
                                  Watch();
                                  gearsRise &= car->gear() >= lastGear;
                                  lastGear = car->gear();
                                  fastest = std::max(fastest, car->speed());
                                });
  ASSERT_TRUE(reached) << "stuck at " << car->speed() * 3.6f << " km/h of " << kind->topSpeedKmh;
  EXPECT_TRUE(gearsRise);
  EXPECT_GE(lastGear, kind->gears - 1);
  Seconds(4);
  fastest = std::max(fastest, car->speed());
  EXPECT_LE(fastest, top * 1.02f);
  EXPECT_GT(car->speed(), 0.95f * top);
  EXPECT_NEAR(car->transform()->position().x, 0.0f, 1.0f);  // straight ahead
  // The speed readout agrees with the wheels rolling under it.
  const float rolling = car->wheels[0].collider->rpm() * 2 * Mathf::PI * kind->wheelRadius / 60;
  EXPECT_NEAR(rolling, car->speed(), car->speed() * 0.05f);

  // Full brakes: a stop in a distance the tyres allow, and it stays stopped.
  const float v0 = car->speed();
  const float z0 = car->transform()->position().z;
  Inputs(0, 0, 1);
  ASSERT_TRUE(RunUntil(20, [&] { return std::fabs(car->speed()) < 0.05f; }, watch));
  const float stopped = car->transform()->position().z - z0;
  EXPECT_GT(stopped, v0 * v0 / (2 * 1.3f * 9.81f));
  EXPECT_LT(stopped, v0 * v0 / (2 * 0.5f * 9.81f));
  EXPECT_NEAR(car->transform()->position().x, 0.0f, 2.0f);
  Seconds(1);
  EXPECT_LT(std::fabs(car->speed()), 0.05f);

  // Turns: right, then left, at town speed.
  for (float steer : {1.0f, -1.0f}) {
    SCOPED_TRACE(steer);
    Inputs(0.5f);
    ASSERT_TRUE(RunUntil(10, [&] { return car->speed() > 8; }, watch));
    const float h0 = Heading(car);
    Inputs(0.3f, steer);
    Seconds(3);
    Watch();
    const float turned = Mathf::DeltaAngle(h0, Heading(car));
    EXPECT_GT(turned * steer, 45.0f);
    EXPECT_LT(car->speed(), top * 0.5f);
    Inputs(0, 0, 1);
    ASSERT_TRUE(RunUntil(10, [&] { return std::fabs(car->speed()) < 0.05f; }, watch));
  }

  // Reverse from rest, capped; the throttle forward then brakes before it drives.
  Inputs(-1);
  Seconds(6);
  const float rev = kind->reverseSpeedKmh / 3.6f;
  EXPECT_LT(car->speed(), -0.8f * rev);
  EXPECT_GT(car->speed(), -1.02f * rev);
  EXPECT_EQ(car->gear(), -1);
  EXPECT_TRUE(car->reversing());
  Inputs(1);
  Steps(1);
  EXPECT_EQ(car->appliedThrottle(), 0.0f);
  EXPECT_EQ(car->appliedBrake(), 1.0f);
  ASSERT_TRUE(RunUntil(10, [&] { return car->speed() > 1; }, watch));
  EXPECT_FALSE(car->reversing());

  // On its wheels the whole way.
  EXPECT_GT(minUp, 0.9f);
  EXPECT_LT(maxAirborne, 10);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VehicleKindDriveTest, ::testing::ValuesIn(kKinds));

}  // namespace
}  // namespace vehicle_test
