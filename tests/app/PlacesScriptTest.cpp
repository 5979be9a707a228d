// The `places` script command: the town's areas and how many seats, beds,
// doors, traffic waypoints and warp points it has.
#include <gtest/gtest.h>

#include "app/Runner.h"
#include "content/Content.h"
#include "content/TownLayout.h"
#include "content/TownScene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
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

TEST_F(PlacesScriptTest, TownMapLooksStraightDownOnTheWholeGroundWithTheHudAway) {
  content::RegisterAll();
  app::Options opts;
  opts.dt = 1.0f / 30;
  app::Runner runner(opts);
  testing_support::RunLines(runner, "scene quillworld\nframes 2\ntown_map\nframes 2\n");
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_LT(cam->transform()->forward().y, -0.99f) << "straight down";
  EXPECT_GT(cam->transform()->up().z, 0.99f) << "north up";
  // The camera stays put: its follow controller no longer moves it.
  EXPECT_NEAR(cam->transform()->position().y, 300, 0.01f);
  const content::TownLayout* town = content::CurrentTownLayout();
  ASSERT_NE(town, nullptr);
  EXPECT_GE(cam->orthographicSize * 2, town->ground.size.z) << "the whole ground in view";
  EXPECT_TRUE(engine::FindObjectsOfType<engine::Canvas>().empty()) << "no HUD over the map";
}

}  // namespace
