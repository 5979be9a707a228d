// What dump shows of the player's interface: the controls' layout, the camera,
// the pause, the cleared trophies and the played body, through a menu press.
#include <gtest/gtest.h>

#include "tests/app/ScriptRun.h"

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own, and Play and With are
// inherited.
class HudScriptTest : public testing_support::ScriptRunTest {};

}  // namespace

TEST_F(HudScriptTest, DumpShowsTheLayoutCameraPauseTrophiesAndBody) {
  const Result r = Play(
      "scene quillworld\n"
      "frames 3\n"
      "dump\n"
      "press CF2_ButtonTrophy\n"
      "frames 2\n"
      "dump\n"
      "press CloseButton\n"
      "frames 2\n"
      "dump\n");
  EXPECT_EQ(r.code, 0) << r.err;
  // One entry per dump, in script order: 0 before the trophy page opens, 1 while it is open, 2
  // after CloseButton.
  const auto dumps = With(r, "hud");
  ASSERT_EQ(dumps.size(), 3u);
  for (const auto& d : dumps) {
    ASSERT_TRUE(d["camera"].is_string());
    EXPECT_TRUE(d["trophies"].is_number_integer());
    EXPECT_EQ(d["trophies"], 0);
    // Asserted, not expected, because get<std::string>() below throws on a JSON value that is not
    // a string.
    ASSERT_TRUE(d["body"].is_string());
    EXPECT_FALSE(d["body"].get<std::string>().empty());
  }
  EXPECT_EQ(dumps[0]["hud"], "Adventure");
  EXPECT_EQ(dumps[0]["camera"], "Default");
  EXPECT_EQ(dumps[0]["paused"], false);
  EXPECT_EQ(dumps[1]["hud"], "Hidden") << "the trophy page hides the controls";
  EXPECT_EQ(dumps[1]["paused"], true);
  EXPECT_EQ(dumps[2]["hud"], "Adventure");
  EXPECT_EQ(dumps[2]["paused"], false);
}

// The script loads no scene first, so the fields must be absent altogether, not merely null or
// empty.
TEST_F(HudScriptTest, BeforeTheTownDumpHasNoInterfaceFields) {
  const Result r = Play("dump\n");
  EXPECT_EQ(r.code, 0) << r.err;
  // Must stop the test here: back() on an empty vector is undefined.
  ASSERT_FALSE(r.lines.empty());
  EXPECT_FALSE(r.lines.back().contains("hud"));
  EXPECT_FALSE(r.lines.back().contains("camera"));
}
