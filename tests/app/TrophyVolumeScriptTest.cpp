// Trophies and the character buttons as a player meets them in the town: the
// PE finish line in gym clothes clears the run, and the menu's character
// buttons switch bodies behind the paused menu.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ScriptRun.h"

namespace {

class TrophyVolumeScriptTest : public testing_support::ScriptRunTest {};

}  // namespace

TEST_F(TrophyVolumeScriptTest, CrossingTheFinishLineInGymClothesClearsTheRun) {
  // The clothes shop's cubicle stands at (386, 0, 94), the finish line at (110, 1, 226).
  const Result r = Play(
      "scene quillworld\n"
      "frames 3\n"
      "warp 110 0.1 226\n"
      "frames 10\n"
      "dump\n"
      "warp 386 0.1 94\n"
      "frames 10\n"
      "warp 110 0.1 240\n"
      "frames 5\n"
      "warp 110 0.1 226\n"
      "frames 10\n"
      "dump\n");
  EXPECT_EQ(r.code, 0) << r.err;
  const auto dumps = With(r, "trophies");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["trophies"], 0) << "the own clothes cross for nothing";
  EXPECT_NE(dumps[1]["body"].get<std::string>().find("Gym"), std::string::npos) << dumps[1]["body"];
  EXPECT_EQ(dumps[1]["trophies"], 1);
}

TEST_F(TrophyVolumeScriptTest, TheMenusCharacterButtonsSwitchBodies) {
  const Result r = Play(
      "scene quillworld\n"
      "frames 3\n"
      "dump\n"
      "press CF2_Setting\n"
      "frames 2\n"
      "press ButtonCharaBoy\n"
      "frames 5\n"
      "dump\n"
      "press ButtonCharaGirl\n"
      "frames 5\n"
      "press BackButton\n"
      "frames 2\n"
      "dump\n");
  EXPECT_EQ(r.code, 0) << r.err;
  const auto dumps = With(r, "body");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_NE(dumps[1]["body"], dumps[0]["body"]) << "the boy is played";
  EXPECT_EQ(dumps[1]["paused"], true) << "behind the open menu";
  EXPECT_EQ(dumps[2]["body"], dumps[0]["body"]) << "the girl again";
  EXPECT_EQ(dumps[2]["paused"], false);
}
