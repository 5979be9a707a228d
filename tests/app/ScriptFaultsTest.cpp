// The headless game on scripts that go wrong: a failed line sets the exit
// code, a dump on any frame of a scene switch prints a line, and maker numbers
// below 0 are refused.

#include "tests/app/ScriptRun.h"

namespace {

class ScriptFaultsTest : public testing_support::ScriptRunTest {
 protected:
  // "dump" then one frame, n times.
  static std::string DumpEachFrame(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "dump\nframes 1\n";
    return s;
  }
};

TEST_F(ScriptFaultsTest, ALineThatFailsAtRunTimeEndsTheRunNonZero) {
  const Result clean = Play("wait 0.5\ndump\n");
  EXPECT_EQ(clean.code, 0) << clean.err;

  struct Case {
    const char* script;
    const char* expect;
  } cases[] = {
      {"wait 0.5\nsave\n", "script line 2: save: there is no town"},
      {"wait 0.5\ntitle_load\n", "script line 2: title_load: LoadButton is hidden"},
      {"wait 0.5\nwalk 10 10\n", "script line 2: walk: there is no player body"},
      {"wait 0.5\nmaker_set 0 face 1\ndump\n", "script line 2: maker_set: there is no character maker"},
      {"wait 0.5\nwarp 1e30 0 0\n", "script line 2: warp: needs three numbers X Y Z, each -100000..100000"},
      {"wait 0.5\nwalk 0 -3e38\n", "script line 2: walk: X and Z are -100000..100000"},
  };
  for (const Case& c : cases) {
    const Result r = Play(c.script);
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("1 script line failed"), std::string::npos) << r.err;
  }
}

TEST_F(ScriptFaultsTest, EveryFrameOfTheSwitchIntoTheTownDumps) {
  // The new game's frames, and a loaded game's: the town manager is there a
  // frame or more before the player body.
  const Result made = Play("wait 0.5\ntitle_new\n" + DumpEachFrame(45) + "save\n");
  ASSERT_EQ(made.code, 0) << made.err;
  std::vector<nlohmann::json> dumps = With(made, "scene");
  ASSERT_EQ(dumps.size(), 45u);
  EXPECT_EQ(dumps.back()["scene"], "quillworld");
  EXPECT_TRUE(dumps.back().contains("bag")) << dumps.back().dump();

  const Result loaded = Play("wait 0.5\ntitle_load\n" + DumpEachFrame(60));
  ASSERT_EQ(loaded.code, 0) << loaded.err;
  dumps = With(loaded, "scene");
  ASSERT_EQ(dumps.size(), 60u);
  EXPECT_EQ(dumps.back()["scene"], "quillworld");
  // The frames the fault was on: the town manager there, no body yet.
  int between = 0;
  for (const auto& d : dumps) between += !d["clock"].is_null() && !d.contains("bag");
  EXPECT_GT(between, 0);
}

TEST_F(ScriptFaultsTest, MakerNumbersBelowZeroAreRefusedWithTheirLine) {
  const Result r = Play(
      "wait 0.5\ntitle_avatar\nwait 2\n"
      "maker_set 0 face -1\n"
      "maker_set 1 cloth -2\n"
      "maker_set 1 face 999\n"
      "maker_set 0 name #1 Ken\n"
      "dump\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("script line 4: maker_set: face numbers start at 0, not -1"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("script line 5: maker_set: cloth numbers start at 0, not -2"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("script line 6: maker_set: there is no face 999"), std::string::npos) << r.err;
  const std::vector<nlohmann::json> dumps = With(r, "maker");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["maker"]["0"]["face"], 0) << "the refused lines changed nothing";
  EXPECT_EQ(dumps[0]["maker"]["1"]["face"], 0);
  EXPECT_EQ(dumps[0]["maker"]["0"]["name"], "#1 Ken") << "'#' inside a line is text";
}

}  // namespace
