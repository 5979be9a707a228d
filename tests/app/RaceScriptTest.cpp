// The race from the headless script: the scene starts a race by itself,
// race_setup carries settings into it, and race prints the standings.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Runner.h"
#include "content/Content.h"
#include "tests/app/ScriptRun.h"

namespace {

// Runs races headless and checks the standings printed by the `race` line. SetUp makes a runner
// with the content registered but loads no scene; each test's script brings up its own race, and
// the runner carries it on from line to line.
class RaceScriptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    app::Options opts;
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
  }
  void TearDown() override {
    runner.reset();
    EngineTest::TearDown();
  }
  std::vector<nlohmann::json> Run(const std::string& script) {
    return testing_support::RunJsonLines(*runner, script, &err);
  }
  std::unique_ptr<app::Runner> runner;
  std::string err;
};

TEST_F(RaceScriptTest, TheSceneCountsDownAndRaces) {
  // The first standings come 1.5 s in, while the count still shows 3; the second come 12 s later,
  // with the race under way and nobody finished.
  auto lines = Run("scene race\nwait 1.5\nrace\nwait 12\nrace\n");
  ASSERT_EQ(lines.size(), 2u) << err;
  EXPECT_EQ(lines[0]["countdown"], "3");
  EXPECT_FALSE(lines[0]["started"]);
  const auto& racing = lines[1];
  EXPECT_TRUE(racing["started"]);
  EXPECT_EQ(racing["laps"], 2);  // the scene's own race: six opponents, two laps
  ASSERT_EQ(racing["racers"].size(), 7u);
  // Starts above any real progress. The racers must then come in falling order of progress, ties
  // allowed, with places counted from 1.
  float last = 1e9f;
  for (size_t i = 0; i < racing["racers"].size(); ++i) {
    const auto& r = racing["racers"][i];
    EXPECT_EQ(r["place"], static_cast<int>(i) + 1);
    EXPECT_LE(r["progress"].get<float>(), last);
    last = r["progress"].get<float>();
    EXPECT_TRUE(r["upright"]);
  }
  EXPECT_TRUE(racing["winner"].is_null());
}

TEST_F(RaceScriptTest, SetupCarriesTheSettingsAndBadArgumentsAreRefused) {
  // The second number is the count of AI cars and the fourth the laps, so this asks for 3 AI cars
  // over 4 laps, and with one human there are 4 racers.
  auto lines = Run("race_setup 0 3 1 4\nwait 5.5\nrace\n");
  ASSERT_EQ(lines.size(), 1u) << err;
  EXPECT_EQ(lines[0]["laps"], 4);
  ASSERT_EQ(lines[0]["racers"].size(), 4u);
  int humans = 0;
  for (const auto& r : lines[0]["racers"]) humans += r["human"].get<bool>();
  EXPECT_EQ(humans, 1);

  // Each script has one bad value: laps below the range, a letter for a number, or too many AI
  // cars.
  struct Case {
    const char* script;
    const char* expect;
  };
  const Case cases[] = {{"race_setup 0 3 1 0\n", "LAPS is 1 to 99"},
                        {"race_setup 0 x 1 2\n", "needs four whole numbers"},
                        {"race_setup 0 40 1 2\n", "AI_COUNT is 0 to 32"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Run(c.script);
    EXPECT_NE(err.find("line 1"), std::string::npos) << err;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
  Run("scene Title\nrace\n");
  EXPECT_NE(err.find("no race in this scene"), std::string::npos) << err;
}

}  // namespace
