// The `places` script command: the town's areas and how many seats, beds,
// doors, traffic waypoints and warp points it has.
#include <gtest/gtest.h>

#include "tests/app/ScriptRun.h"

namespace {

class PlacesScriptTest : public testing_support::ScriptRunTest {};

TEST_F(PlacesScriptTest, PrintsTheBuiltTownsPlacesAsOneLine) {
  const Result r = Play(
      "places\n"
      "scene quillworld\n"
      "frames 2\n"
      "places\n"
      "dump\n");
  // Before the town there is nothing to list: the line fails and says why.
  EXPECT_NE(r.err.find("there is no town"), std::string::npos) << r.err;
  const auto lines = With(r, "areas");
  ASSERT_EQ(lines.size(), 1u);
  const auto& p = lines[0];
  EXPECT_EQ(p["areas"], nlohmann::json({"SchoolIn", "SchoolGym", "SchoolGround", "SchoolBaseBall", "SchoolOut",
                                        "Yuhodo", "Jutaku", "Yuenchi"}));
  EXPECT_EQ(p["warps"], 26);
  // Six classrooms of 20 and six special rooms of 16, and more elsewhere.
  EXPECT_GE(p["seats"].get<int>(), 120 + 6 * 16);
  EXPECT_GE(p["beds"].get<int>(), 10);
  EXPECT_GE(p["doors"].get<int>(), 60);
  EXPECT_GE(p["waypoints"].get<int>(), 12);
  EXPECT_EQ(p.size(), 6u) << p.dump();
  // The dump line keeps its own fields.
  const auto dumps = With(r, "scene");
  ASSERT_FALSE(dumps.empty());
  EXPECT_EQ(dumps.back()["place"], "SchoolGround");
  EXPECT_FALSE(dumps.back().contains("areas"));
}

}  // namespace
