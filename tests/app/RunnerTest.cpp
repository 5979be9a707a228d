#include <gtest/gtest.h>

#include "app/Runner.h"
#include "tests/support/Support.h"

using app::Options;
using app::ParseArgs;
using app::ParseScript;
using app::ScriptLine;

TEST(RunnerArgs, ParsesTheHeadlessOptions) {
  Options o;
  std::string err;
  ASSERT_TRUE(ParseArgs({"--headless", "--frames", "12", "--dt", "0.05", "--script", "a.txt", "--data-dir", "d",
                         "--seed", "9"},
                        o, err))
      << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 12);
  EXPECT_FLOAT_EQ(o.dt, 0.05f);
  EXPECT_EQ(o.script, "a.txt");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_TRUE(o.seedSet);
  EXPECT_EQ(o.seed, 9u);
}

TEST(RunnerArgs, RejectsBadValues) {
  struct Case {
    std::vector<std::string> args;
    std::string expect;
  } cases[] = {
      {{"--frames"}, "needs a value"},
      {{"--frames", "x"}, "frame count"},
      {{"--dt", "0"}, "frame time"},
      {{"--seconds", "-1"}, "seconds"},
      {{"--bogus"}, "unknown argument"},
      // Read as numbers by the C library, but no frame time or count comes of them.
      {{"--dt", "nan"}, "frame time"},
      {{"--seconds", "inf"}, "seconds"},
      {{"--frames", "4294967297"}, "frame count"},
  };
  for (auto& c : cases) {
    Options o;
    std::string err;
    EXPECT_FALSE(ParseArgs(c.args, o, err));
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
}

TEST(RunnerScript, ParsesCommandsCommentsAndRest) {
  std::vector<ScriptLine> lines;
  std::string err;
  ASSERT_TRUE(ParseScript("# start\nwait 1.5\n\nframes 3  # three\nlog hello  world\nquit\n", lines, err)) << err;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].command, "wait");
  EXPECT_EQ(lines[0].number, 2);
  EXPECT_EQ(lines[1].args, (std::vector<std::string>{"3"}));
  EXPECT_EQ(lines[2].rest, "hello  world");
  EXPECT_EQ(lines[3].command, "quit");
}

TEST(RunnerScript, UnknownCommandOrBadArgumentNamesTheLine) {
  struct Case {
    std::string text;
    std::string expect;
  } cases[] = {
      {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
      {"frames\n", "line 1: wrong number of arguments"},
      {"quit now\n", "line 1: wrong number of arguments"},
      {"log ok\nwait soon\n", "line 2: wait needs a number"},
      {"frames -3\n", "line 1: frames needs a number"},
      {"wait nan\n", "line 1: wait needs a number"},
      {"wait inf\n", "line 1: wait needs a number"},
      {"frames 4294967297\n", "line 1: frames needs a number"},
  };
  for (auto& c : cases) {
    std::vector<ScriptLine> lines;
    std::string err;
    EXPECT_FALSE(ParseScript(c.text, lines, err)) << c.text;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
}

using RunnerFrames = testing_support::EngineTest;

TEST_F(RunnerFrames, AWaitLongerThanAnIntOfFramesStillRunsUntilQuit) {
  Options o;
  o.dt = 1.0f / 30;
  app::Runner runner(o);
  engine::Application::Quit();  // the first frame ends the wait
  runner.RunSeconds(1e9f);
  engine::Application::ClearQuit();
  EXPECT_EQ(engine::Time::frameCount(), 1u);
  EXPECT_TRUE(runner.quitting());
}
