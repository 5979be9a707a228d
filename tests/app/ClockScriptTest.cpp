// The headless script's clock, money and choice commands in the town, read
// back through the dump line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameCommands.h"
#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "tests/app/ScriptRun.h"

using game::SystemManager;

namespace {

// Feeds short command scripts to one app::Runner and checks the JSON that dump prints, along with
// the stderr text and the live SystemManager. The runner steps 30 frames a second with the
// navigation mesh build switched off. A test may call Run several times: the loaded town, its
// clock and an open choice list carry over from one call to the next. The scene line therefore has
// to run before a test touches SystemManager::Instance.
class ClockScriptTest : public testing_support::EngineTest {
 protected:
  app::Options opts;
  std::unique_ptr<app::Runner> runner;

  void SetUp() override {
    EngineTest::SetUp();
    // This is a static setting that outlives the fixture, so it is set before a script loads the
    // town and TearDown has to switch it back on for later tests.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
  }
  void TearDown() override {
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Runs the script; the dump lines it printed, and what went to stderr.
  std::vector<nlohmann::json> Run(const std::string& script, std::string* err = nullptr) {
    return testing_support::RunJsonLines(*runner, script, err);
  }
};

TEST_F(ClockScriptTest, TwoGameMinutesFromOneMinuteToMidnightIsTheNextDay) {
  const auto dumps = Run(
      "scene quillworld\n"
      "frames 10\n"
      "time 23:59\n"
      "frames 1\n"
      "dump\n"
      "wait 8\n"  // 8 real seconds at 15 game seconds each
      "dump\n"
      "frames 31\n"  // the line is rebuilt once a 31-frame cycle
      "dump\n");
  // One dump before midnight, one right after the wait, and one after the clock line has had time
  // to be rebuilt.
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["clock"], "Day 1 - 23:59 ￥ 500");
  // The day counter starts at 0 while the line shows it plus one, so day 0 reads "Day 1".
  EXPECT_EQ(dumps[0]["day"], 0);
  EXPECT_EQ(dumps[0]["weekday"], "Monday");
  EXPECT_EQ(dumps[0]["money"], 500);
  EXPECT_TRUE(dumps[0]["choice"].is_null());

  EXPECT_EQ(dumps[1]["day"], 1);
  EXPECT_EQ(dumps[1]["week"], 2);
  EXPECT_EQ(dumps[1]["weekday"], "Tuesday");
  // The single frame after the time command adds 15 / 30 = 0.5 game seconds and the wait adds 120:
  // 86340 + 120.5 - 86400 = 60.5, so the time wraps at midnight.
  EXPECT_NEAR(dumps[1]["gameTime"].get<float>(), 60.5f, 0.1f);

  const std::string line = dumps[2]["clock"];
  EXPECT_EQ(line, "Day 2 - 00:01 ￥ 500");
  EXPECT_EQ(dumps[2]["weekday"], "Tuesday");
  // The jump is a clock jump: every timetable catches up.
  ASSERT_TRUE(SystemManager::Instance);
  EXPECT_TRUE(SystemManager::Instance->AItimeUpdate[42]);
}

TEST_F(ClockScriptTest, GivenMoneyShowsInTheLineAndTheMessages) {
  const auto dumps = Run(
      "scene quillworld\n"
      "frames 10\n"
      "time 09:05\n"
      "give_money 250\n"
      "frames 1\n"
      "dump\n"
      "give_money -1000\n"
      "frames 1\n"
      "dump\n");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["money"], 750);
  EXPECT_EQ(dumps[0]["clock"], "Day 1 - 09:05 ￥ 750");
  // Money may go below zero: 500 + 250 - 1000 = -250, with no clamp.
  EXPECT_EQ(dumps[1]["money"], -250);
  EXPECT_EQ(dumps[1]["clock"], "Day 1 - 09:05 ￥ -250");
  const auto& messages = dumps[1]["messages"];
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].get<std::string>().find("250"), std::string::npos) << messages[0];
  EXPECT_EQ(messages[1], " - ￥1000");
}

TEST_F(ClockScriptTest, ChooseAnswersTheOpenListAndDumpShowsIt) {
  Run("scene quillworld\nframes 10\n");
  SystemManager* sm = SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  sm->ShowSentakusi("Buy a crepe?", {"Strawberry", "Banana", "No thanks"}, nullptr, nullptr, 0);
  std::string err;
  // A rejected choose does not stop the script, so choose 2 still counts. No frame runs between it
  // and the next dump, which is why that dump can catch the answer still pending.
  auto dumps = Run("dump\nchoose 4\nchoose 2\ndump\nframes 1\ndump\n", &err);
  ASSERT_EQ(dumps.size(), 3u);
  const auto& open = dumps[0]["choice"];
  ASSERT_TRUE(open.is_object()) << dumps[0];
  EXPECT_EQ(open["title"], "Buy a crepe?");
  EXPECT_EQ(open["answer"], -1);
  ASSERT_EQ(open["options"].size(), 3u);
  EXPECT_EQ(open["options"][1]["n"], 2);
  EXPECT_EQ(open["options"][1]["text"], "Banana");
  EXPECT_NE(err.find("choose: option 4 is not shown"), std::string::npos) << err;
  EXPECT_EQ(dumps[1]["choice"]["answer"], 2) << "pressed, waiting for the main loop";
  EXPECT_TRUE(dumps[2]["choice"].is_null());
  // The answer stays readable here after the list has closed, counted from 1 like the argument of
  // choose.
  EXPECT_EQ(sm->ChoiceSentakusi, 2);
  EXPECT_EQ(dumps[2]["timeScale"], 1.0);
}

TEST_F(ClockScriptTest, BadArgumentsAreReportedAndChangeNothing) {
  Run("scene quillworld\nframes 10\n");
  SystemManager* sm = SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  const float clock = sm->GameTime;
  std::string err;
  // No line here runs a frame, so the clock can be compared with its old value. 99999999999 does
  // not fit a 32-bit integer, and choose 0 fails on its argument although no list is open either.
  Run("time 24:00\ntime 7:5\ntime noon\ngive_money lots\ngive_money 99999999999\nchoose 1\nchoose 0\n", &err);
  EXPECT_FLOAT_EQ(sm->GameTime, clock);
  EXPECT_EQ(sm->m_CharacterStatus->Money, 500);
  EXPECT_NE(err.find("line 1: time: needs a time HH:MM"), std::string::npos) << err;
  EXPECT_NE(err.find("line 2: time: needs a time HH:MM"), std::string::npos) << err;
  EXPECT_NE(err.find("line 3: time:"), std::string::npos) << err;
  EXPECT_NE(err.find("line 4: give_money: needs a whole number"), std::string::npos) << err;
  EXPECT_NE(err.find("line 5: give_money: needs a whole number"), std::string::npos) << err;
  EXPECT_NE(err.find("line 6: choose: no choice list is open"), std::string::npos) << err;
  EXPECT_NE(err.find("line 7: choose: needs an option number"), std::string::npos) << err;
}

}  // namespace
