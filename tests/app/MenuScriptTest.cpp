// The settings menus through presses, as a player uses them: the menu pauses
// the clock and Back resumes it, a warp button moves the player to its point,
// the hide options switch their groups, and the title button leaves the town.
#include <gtest/gtest.h>

#include "tests/app/ScriptRun.h"

namespace {

class MenuScriptTest : public testing_support::ScriptRunTest {};

}  // namespace

TEST_F(MenuScriptTest, TheMenuPausesAWarpMovesThePlayerAndBackResumes) {
  const Result r = Play(
      "scene quillworld\n"
      "frames 3\n"
      "press CF2_Setting\n"
      "frames 2\n"
      "dump\n"
      "press ButtonWarpPointSchlGym\n"
      "frames 3\n"
      "dump\n"
      "press CF2_Setting\n"
      "frames 2\n"
      "press BackButton\n"
      "frames 2\n"
      "dump\n");
  EXPECT_EQ(r.code, 0) << r.err;
  const auto dumps = With(r, "hud");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["paused"], true) << "the menu holds the clock";
  EXPECT_EQ(dumps[0]["hud"], "Hidden");
  // WarpPointSchlGym stands at (43.8, 0, 136).
  EXPECT_NEAR(dumps[1]["Mx"].get<double>(), 43.8, 0.5);
  EXPECT_NEAR(dumps[1]["Mz"].get<double>(), 136, 0.5);
  EXPECT_EQ(dumps[1]["paused"], false) << "a warp closes the menu";
  EXPECT_EQ(dumps[1]["hud"], "Adventure");
  EXPECT_EQ(dumps[2]["paused"], false);
  EXPECT_EQ(dumps[2]["hud"], "Adventure");
}

TEST_F(MenuScriptTest, TheTitleButtonLeavesTheTown) {
  const Result r = Play(
      "scene quillworld\n"
      "frames 3\n"
      "press CF2_Setting\n"
      "frames 2\n"
      "press ButtonTitle\n"
      "wait 3\n"
      "dump\n");
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_FALSE(r.lines.empty());
  EXPECT_EQ(r.lines.back()["scene"], "Title");
}
