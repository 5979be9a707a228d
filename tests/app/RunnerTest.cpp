/*
 * Exercises the runner's command line and script parsers, its frame loop and its JSON output by
 * calling them directly. ParseArgs fills an Options and ParseScript a list of ScriptLine; on bad
 * input both return false and leave a message in the string passed last, of which the tests match
 * a fragment. The parser tests need no engine, while the frame loop test runs on the engine
 * fixture because it drives a real Runner.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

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
  // The text 0.05 is compared as a float with a tolerance, since it has no exact binary form.
  EXPECT_FLOAT_EQ(o.dt, 0.05f);
  EXPECT_EQ(o.script, "a.txt");
  EXPECT_EQ(o.dataDir, "d");
  // seedSet is separate from seed, so a seed the user gave can be told from the default.
  EXPECT_TRUE(o.seedSet);
  EXPECT_EQ(o.seed, 9u);
}

// Each row is a failing argument list with a fragment of its message. 4294967297 is 2^32 + 1 and
// 4294967296 is 2^32: cut to 32 bits they would become 1 and 0, so the range has to be checked
// before narrowing.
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
      {{"--frames", "4294967296"}, "frame count"},
      // Frames past the engine's cap would run less game time than asked.
      {{"--dt", "0.5"}, "frame cap"},
      {{"--dt", "inf"}, "frame time"},
      {{"--dt", "1e-30"}, "frame time"},
      {{"--script", ""}, "needs a file name"},
      {{"--script", std::filesystem::temp_directory_path().string()}, "names a directory"},
      {{"--data-dir", ""}, "needs a directory name"},
      {{"--screenshot", ""}, "needs a file name"},
  };
  // Options and err are new for each row, so nothing parsed or reported for one case can satisfy
  // the next.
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
  ASSERT_TRUE(ParseScript("# start\nwait 1.5\n\n  # indented\nframes 3\nlog hello  world # not a comment\n"
                          "maker_set 0 name #1\nquit\n",
                          lines, err))
      << err;
  // Eight lines of text give five commands: the blank line and the two comment lines, one of them
  // indented, produce no entry.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].command, "wait");
  EXPECT_EQ(lines[0].number, 2);
  EXPECT_EQ(lines[1].args, (std::vector<std::string>{"3"}));
  EXPECT_EQ(lines[1].number, 5);
  // rest is the raw text after the command, so the double space and the '#' survive, where args
  // are split at blanks.
  EXPECT_EQ(lines[2].rest, "hello  world # not a comment");
  EXPECT_EQ(lines[3].args, (std::vector<std::string>{"0", "name", "#1"}));
  EXPECT_EQ(lines[4].command, "quit");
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
      // '#' after a command is an argument, not a comment.
      {"frames 3 # three\n", "line 1: wrong number of arguments"},
      // Text that is not UTF-8 would reach the dump line.
      {"wait 1\nmaker_set 0 name Bob\xff\xfe\n", "line 2: the text is not valid UTF-8"},
      {"give_item \xc3\x28\n", "line 1: the text is not valid UTF-8"},
      {"log \xed\xa0\x80\n", "line 1: the text is not valid UTF-8"},
  };
  for (auto& c : cases) {
    std::vector<ScriptLine> lines;
    std::string err;
    EXPECT_FALSE(ParseScript(c.text, lines, err)) << c.text;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
}

using RunnerFrames = testing_support::EngineTest;

// At 30 frames a second 1e9 seconds come to about 3e10 frames, far past the 2147483647 an int
// holds; a count that wrapped could end the wait before its first frame.
TEST_F(RunnerFrames, AWaitLongerThanAnIntOfFramesStillRunsUntilQuit) {
  Options o;
  o.dt = 1.0f / 30;
  app::Runner runner(o);
  engine::Application::Quit();  // the first frame ends the wait
  runner.RunSeconds(1e9f);
  // Cleared before the checks so the application-wide quit request does not reach later tests;
  // quitting() must still be true afterwards.
  engine::Application::ClearQuit();
  EXPECT_EQ(engine::Time::frameCount(), 1u);
  EXPECT_TRUE(runner.quitting());
}

TEST(RunnerArgs, HelpWinsOverEverythingElseAndTheFrameCapItselfIsAllowed) {
  for (const char* flag : {"--help", "-h"}) {
    Options o;
    std::string err;
    // "--bogus" alone is an error, yet with a help flag before it the parse succeeds.
    EXPECT_TRUE(ParseArgs({"--headless", flag, "--bogus"}, o, err)) << err;
    EXPECT_TRUE(o.help);
  }
  EXPECT_NE(std::string(app::Usage()).find("--script FILE"), std::string::npos);
  Options o;
  std::string err;
  // Just under a third of a second is accepted, while 0.5 is refused in RejectsBadValues.
  EXPECT_TRUE(ParseArgs({"--dt", "0.3333333"}, o, err)) << err;
  EXPECT_FALSE(o.help);
}

TEST(RunnerArgs, AScreenshotWithNoDisplayAndNoBudgetGetsDefaultFrames) {
  struct Case {
    std::vector<std::string> args;
    bool display;
    int frames;
  } cases[] = {
      {{"--screenshot", "a.png"}, false, app::kScreenshotFrames},
      {{"--screenshot", "a.png"}, true, -1},  // the player closes the window
      {{"--screenshot", "a.png", "--frames", "5"}, false, 5},
      {{"--screenshot", "a.png", "--seconds", "2"}, false, -1},
      {{"--screenshot", "a.png", "--script", "s.txt"}, false, -1},
      {{}, false, -1},
  };
  for (auto& c : cases) {
    Options o;
    std::string err;
    ASSERT_TRUE(ParseArgs(c.args, o, err)) << err;
    // The return value tells whether the default was filled in. A -1 in the table means frames
    // stays unset, as when seconds or a script already bound the run.
    EXPECT_EQ(app::DefaultFrameBudget(o, c.display), c.frames == app::kScreenshotFrames);
    EXPECT_EQ(o.frames, c.frames);
  }
}

TEST(RunnerJson, TextThatIsNotUtf8PrintsRepairedAndDumpNeverThrows) {
  const std::string line = app::JsonLine({{"name", std::string("Bob\xff\xfe")}, {"item", std::string("\xc3\x28")}});
  // With exceptions turned off, a bad line gives a discarded value that the next check can report.
  const auto j = nlohmann::json::parse(line, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << line;
  // Each of the two bad bytes becomes its own U+FFFD (ef bf bd); in the item only c3 is replaced,
  // and 28 stays as '('.
  EXPECT_EQ(j["name"], "Bob\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(j["item"], "\xEF\xBF\xBD(");
}
