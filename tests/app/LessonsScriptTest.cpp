// The lesson props and the segway field through the headless runner.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/navigation/NavMesh.h"
#include "tests/app/ScriptRun.h"

namespace {

// Runs one headless town script and checks the JSON lines that the lessons and field commands
// print. The player is warped into the course and out again, so the three field lines show its
// state before, during and after. Bad arguments are then tried in short scripts of their own.
class LessonsScriptTest : public testing_support::ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    // The switch is static and outlives the fixture, so TearDown has to turn it back on for later
    // tests.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
  }
  void TearDown() override {
    ScriptRunTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
};

TEST_F(LessonsScriptTest, TheLessonsAndTheFieldAreQueriedAsJSONLines) {
  const Result r = Play(
      "scene quillworld\n"
      "wait 1\n"
      "lessons\n"
      "warp 110 0 150\n"
      "wait 1\n"
      "field\n"
      "warp 100 0 250\n"
      "wait 1\n"
      "field\n"
      "warp 110 0 150\n"
      "wait 1\n"
      "field\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lessons = With(r, "fish");
  ASSERT_EQ(lessons.size(), 1u);
  EXPECT_EQ(lessons[0]["fish_total"], 4) << lessons[0].dump();
  EXPECT_EQ(lessons[0]["fish_clear"], false);
  EXPECT_EQ(lessons[0]["eat_volume"], false);
  EXPECT_EQ(lessons[0]["board"]["sugaku"], 0);
  const auto field = With(r, "course");
  ASSERT_EQ(field.size(), 3u);
  const int checked[] = {-1, 0, -1};  // idle, set while the player is inside, cleared after
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(field[i]["course"]["checked"], checked[i]) << i << " " << field[i].dump();
    EXPECT_EQ(field[i]["course"]["checkpoints"], 8) << i;
    EXPECT_EQ(field[i]["ball"]["a"], 0) << i;
  }
  for (const char* bad : {"lessons now\n", "field 1\n"}) {
    const Result b = Play(bad);
    EXPECT_NE(b.err.find("script line 1"), std::string::npos) << bad << b.err;
  }
}

}  // namespace
