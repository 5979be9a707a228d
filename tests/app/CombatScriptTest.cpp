// Hitting townspeople on the headless town: a calm one flees, a hot-tempered
// one fights the player, as `npc` shows.

#include "tests/app/ScriptRun.h"

namespace {

class CombatScriptTest : public testing_support::ScriptRunTest {};

// The class 1-2 on its way into the gym at ten: student 26 is calm and cheerful,
// 25 quick to anger.
TEST_F(CombatScriptTest, ACalmCharacterFleesAndAHotheadFightsBack) {
  const Result r = Play(
      "wait 0.5\n"
      "title_new\n"
      "wait 3\n"
      "students Max\n"
      "time 10:00\n"
      "wait 2\n"
      "warp 45 0.1 136.5\n"
      "wait 0.2\n"
      "npc 26\n"
      "hit 26 10\n"
      "wait 1.5\n"
      "npc 26\n"
      "hit 25 10\n"
      "wait 1.5\n"
      "npc 25\n"
      "npc 8\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto npcs = With(r, "fleeing");
  ASSERT_EQ(npcs.size(), 4u);
  const auto& before = npcs[0];
  EXPECT_EQ(before["fleeing"], false);
  EXPECT_TRUE(before["fighting"].is_null());
  EXPECT_EQ(before["following"], false);
  EXPECT_EQ(before["defending"], false);
  const auto& hit = npcs[1];
  EXPECT_EQ(hit["fleeing"], true) << hit.dump();
  EXPECT_EQ(hit["mode"], "Runaway");
  EXPECT_TRUE(hit["fighting"].is_null());
  const auto& hothead = npcs[2];
  const auto& played = npcs[3];
  EXPECT_EQ(hothead["fleeing"], false) << hothead.dump();
  EXPECT_TRUE(hothead["mode"] == "Attack" || hothead["mode"] == "Chase") << hothead.dump();
  EXPECT_EQ(hothead["fighting"], played["num"]) << "it fights the played character";
}

}  // namespace
