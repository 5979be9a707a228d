// The headless script kills an officer of the real town and `cars` shows the
// police wave: the patrol cars out, listed as AI-driven, and the new officers.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "tests/app/ScriptRun.h"
#include "vehicles/PoliceManager.h"

namespace {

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

}  // namespace
