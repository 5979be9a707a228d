// The `cars` line of the headless game shows the town's traffic cars driven by
// the traffic brain; a wrecked one has no driver and its controller has its
// own top speed back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Runner.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/app/ScriptRun.h"
#include "vehicles/CarHealth.h"
#include "vehicles/USR_AICar.h"

namespace {

class TrafficScriptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    app::Options opts;
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
  }
  void TearDown() override {
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // The traffic cars of a `cars` line by name.
  std::map<std::string, nlohmann::json> TrafficCars(const std::string& script) {
    std::map<std::string, nlohmann::json> out;
    for (const auto& line : testing_support::RunJsonLines(*runner, script))
      if (line.contains("cars"))
        for (const auto& c : line["cars"])
          if (c["name"].get<std::string>().rfind("TrafficCar_", 0) == 0) out[c["name"]] = c;
    return out;
  }
  std::unique_ptr<app::Runner> runner;
};

TEST_F(TrafficScriptTest, TrafficCarsShowAsAIDrivenUntilOneIsWrecked) {
  auto cars = TrafficCars("scene quillworld\nframes 180\ncars\n");
  ASSERT_EQ(cars.size(), 6u);
  int moving = 0;
  for (const auto& [name, c] : cars) {
    SCOPED_TRACE(name);
    EXPECT_EQ(c["driver"], "ai");
    EXPECT_FALSE(c["broken"].get<bool>());
    EXPECT_EQ(c["health"].get<float>(), 300);
    moving += c["speed_kmh"].get<float>() > 20;
  }
  EXPECT_GE(moving, 3);  // the rest may wait at a light

  engine::GameObject* go = engine::GameObject::Find("TrafficCar_2");
  ASSERT_NE(go, nullptr);
  auto* health = game::CarHealth::LivingOf(go);
  ASSERT_NE(health, nullptr);
  health->Damage(100000, go->transform()->position(), engine::Vector3::zero());
  cars = TrafficCars("frames 5\ncars\n");
  EXPECT_TRUE(cars.at("TrafficCar_2")["broken"].get<bool>());
  EXPECT_TRUE(cars.at("TrafficCar_2")["driver"].is_null());
  EXPECT_EQ(cars.at("TrafficCar_3")["driver"], "ai");
  auto* brain = go->GetComponent<game::USR_AICar>();
  EXPECT_FALSE(brain->enabled());
  EXPECT_FLOAT_EQ(go->GetComponent<packages::vehicle::VehicleController>()->maxSpeedForward, brain->MaxSpeedOriginal);
  EXPECT_GT(brain->MaxSpeedOriginal, 100 / 3.6f);  // the car's own, not the brain's 50 km/h
}

}  // namespace
