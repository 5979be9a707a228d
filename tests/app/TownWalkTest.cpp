// The headless script walks the girl from the school ground to the promenade
// and its dump lines show the area change.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameCommands.h"
#include "app/Runner.h"
#include "content/Content.h"
#include "core/Localize.h"
#include "engine/navigation/NavMesh.h"
#include "tests/app/ScriptRun.h"

namespace {

// Feeds script text to an app::Runner and judges the game by what comes back: JSON dump lines on
// stdout in the first test, error lines on stderr in the second. Content has to be registered
// before the script's first scene line. The runner keeps the loaded scene between RunLines calls,
// so a later script carries on where the earlier one stopped.
class TownWalkTest : public testing_support::EngineTest {
 protected:
  // The walk does not need the navigation mesh.
  void SetUp() override {
    EngineTest::SetUp();
    // The switch is global, so TearDown has to turn it on again for tests that run later in the
    // same process.
    engine::NavMesh::SetBuildOnSceneLoad(false);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
};

TEST_F(TownWalkTest, WalkingFromTheSchoolGroundToThePromenadeChangesThePlace) {
  content::RegisterAll();
  const std::string script =
      "scene quillworld\n"
      "frames 10\n"
      "dump\n"
      "walk 240 250\n"
      "dump\n"
      "walk 280 250\n"
      "dump\n"
      "lang Japanese\n"
      "dump\n";
  app::Options opts;
  opts.dt = 1.0f / 30;
  app::Runner runner(opts);
  testing::internal::CaptureStdout();
  testing_support::RunLines(runner, script);
  const std::string out = testing::internal::GetCapturedStdout();

  std::vector<nlohmann::json> dumps;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, parse hands back a discarded value for bad input, which lets the
    // assertion print the offending line. Any stray print to stdout during the run therefore fails
    // the test.
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "not one JSON line: " << line;
    dumps.push_back(j);
  }
  ASSERT_EQ(dumps.size(), 4u) << out;
  EXPECT_EQ(dumps[0]["place"], "SchoolGround");
  EXPECT_EQ(dumps[1]["place"], "None") << "between the school's fence and the promenade";
  EXPECT_EQ(dumps[2]["place"], "Yuhodo");
  EXPECT_NEAR(dumps[2]["Mx"].get<float>(), 280, 1.5f);
  EXPECT_NEAR(dumps[2]["Mz"].get<float>(), 250, 1.5f);
  EXPECT_EQ(dumps[0]["clock"], "Day 1 - 07:21 ￥ 500");
  EXPECT_NE(dumps[2]["clock"], dumps[0]["clock"]) << "the clock ran while walking";
  EXPECT_EQ(dumps[2]["timeScale"], 1.0);
  EXPECT_TRUE(dumps[2]["FrameCnt"].is_number_integer());
  EXPECT_TRUE(dumps[2]["messages"].is_array());
  ASSERT_TRUE(game::Localize::Instance);
  EXPECT_EQ(game::Localize::Instance->CurrentLanguage, "Japanese");
}

TEST_F(TownWalkTest, BadArgumentsAreReportedAndChangeNothing) {
  content::RegisterAll();
  app::Options opts;
  app::Runner runner(opts);
  testing::internal::CaptureStderr();
  testing_support::RunLines(runner, "scene nowhere\nscene quillworld\nwarp a b c\nlang Klingon\nwalk x 1\n");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("line 1: scene: no scene named nowhere"), std::string::npos) << err;
  EXPECT_NE(err.find("line 3: warp: needs three numbers"), std::string::npos) << err;
  EXPECT_NE(err.find("line 4: lang: needs English or Japanese"), std::string::npos) << err;
  EXPECT_NE(err.find("line 5: walk: needs two numbers"), std::string::npos) << err;
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "quillworld");
  // And a warp that is well formed moves the girl at once.
  testing_support::RunLines(runner, "warp 300 0 100\nframes 2\n");
  const auto dump = nlohmann::json::parse(app::DumpLine());
  EXPECT_EQ(dump["place"], "Yuhodo");
}

}  // namespace
