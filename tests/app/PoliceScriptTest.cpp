// The headless script kills an officer of the real town and `cars` shows the
// police wave: the patrol cars out, listed as AI-driven, and the new officers;
// the patrol cars go after the player when she sits in a car.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "characters/DriveOrmVehicle.h"
#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleTuning.h"
#include "tests/app/ScriptRun.h"
#include "vehicles/PoliceManager.h"
#include "vehicles/RideableCar.h"

namespace {

// Runs the town headless at 30 steps a second and watches the police wave both through the `cars`
// line and through PoliceManager itself. One test sets the wave off by killing an officer from the
// script, the other by calling PoliceDie while the player sits in a car. Run keeps one town going
// across calls and puts the error text in err, and Cars picks the line with the police figures out
// of its output.
class PoliceScriptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    app::Options opts;
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
    Run("scene quillworld\nframes 10\n");
  }
  void TearDown() override {
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  nlohmann::json Cars() {
    for (auto& j : Run("cars\n"))
      if (j.contains("police")) return j;
    // The empty braces make a null JSON value, which the caller tests with is_null before it reads
    // any field.
    return {};
  }
  std::vector<nlohmann::json> Run(const std::string& script) {
    return testing_support::RunJsonLines(*runner, script, &err);
  }
  std::unique_ptr<app::Runner> runner;
  std::string err;
};

TEST_F(PoliceScriptTest, KillingAnOfficerPutsPatrolCarsAndOfficersIntoCars) {
  nlohmann::json before = Cars();
  ASSERT_FALSE(before.is_null()) << err;
  EXPECT_EQ(before["police"]["officers"], 0);
  EXPECT_EQ(before["police"]["patrol_cars"], 0);
  // Character 115 is the officer at the police box.
  Run("warp 300 0.1 12\nframes 5\nhit 115 5000\nwait 2\n");
  nlohmann::json after = Cars();
  EXPECT_EQ(after["police"]["officers"], 2);
  EXPECT_EQ(after["police"]["patrol_cars"], 3);
  // Counts the patrol cars in the list itself, so the list, the summary and the manager's own
  // count all have to say three.
  int listed = 0;
  for (auto& c : after["cars"])
    if (c["name"].get<std::string>().find("PatoCar(AI)") != std::string::npos) {
      ++listed;
      EXPECT_EQ(c["driver"], "ai");
      EXPECT_EQ(c["broken"], false);
    }
  EXPECT_EQ(listed, 3);
  ASSERT_NE(game::PoliceManager::Instance.get(), nullptr);
  EXPECT_EQ(game::PoliceManager::Instance->PoliceCnt, 3);
}

TEST_F(PoliceScriptTest, PatrolCarsChaseThePlayerSittingInACar) {
  const auto& kind = packages::vehicle::VehicleTuning::Shipped().kinds.at("sedan");
  engine::GameObject* car = packages::vehicle::VehicleBuilder::Build(kind, "Getaway");
  // Turned by 90 degrees the car faces along x, so the player warped to z 3.6 stands 1.4 m to its
  // right when she acts to get in.
  car->transform()->SetPositionAndRotation({300, 0.05f, 5}, engine::Quaternion::Euler(0, 90, 0));
  game::RideableCar::Fit(car, kind.bodySize, kind.bodyCenter);
  Run("frames 30\nwarp 300 0.1 3.6\nframes 3\nact\nframes 5\n");
  game::SystemManager* sm = game::SystemManager::Instance.get();
  engine::GameObject* body = sm->m_Character.get();
  ASSERT_TRUE(body->GetComponent<game::DriveOrmVehicle>()->IsActive()) << err;
  game::PoliceManager* police = game::PoliceManager::Instance.get();
  // Starts the wave directly with the player's body as the argument, so she can stay at the wheel.
  police->PoliceDie(body);
  float nearest = 1e9f, minUp = 1;
  // Samples every half second for 30 s. nearest ends as the closest distance of any patrol car at
  // any sample, and minUp as the worst lean; 0.8 allows a tilt of about 37 degrees.
  for (int i = 0; i < 60; ++i) {
    Run("wait 0.5\n");
    for (auto& h : police->PatoCars) {
      // An entry may be empty or inactive, and such a car must not count. If none were out,
      // nearest would stay at 1e9 and the check below would fail.
      if (!h || !h->activeSelf()) continue;
      nearest = std::min(nearest, (h->transform()->position() - car->transform()->position()).magnitude());
      minUp = std::min(minUp, h->transform()->up().y);
    }
  }
  EXPECT_LT(nearest, 12.0f);
  EXPECT_GT(minUp, 0.8f);
  EXPECT_TRUE(body->GetComponent<game::DriveOrmVehicle>()->IsActive()) << "still at the wheel";
}

}  // namespace
