// The fighting commands on the headless town: the played body hits and heals
// characters by number, npc shows them, dump shows the player's health and the
// kill count; a number without a body is refused with its line.

#include "tests/app/ScriptRun.h"

namespace {

class FightScriptTest : public testing_support::ScriptRunTest {};

TEST_F(FightScriptTest, HitsHealsAndAKillShowInNpcAndDump) {
  const Result r = Play(
      "wait 0.5\n"
      "title_new\n"
      "wait 3\n"
      "npc 48\n"
      "hit 48 30\n"
      "npc 48\n"
      "heal 48 10\n"
      "npc 48\n"
      "hit 48 200 kick\n"
      "wait 0.5\n"
      "npc 48\n"
      "dump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto npcs = With(r, "ragdoll");
  ASSERT_EQ(npcs.size(), 4u);
  EXPECT_EQ(npcs[0]["num"], 48);
  EXPECT_EQ(npcs[0]["health"], 100.0);
  EXPECT_EQ(npcs[0]["dead"], false);
  EXPECT_EQ(npcs[0]["ragdoll"], false);
  EXPECT_EQ(npcs[0]["pos"].size(), 3u);
  EXPECT_FALSE(npcs[0]["name"].get<std::string>().empty());
  EXPECT_EQ(npcs[1]["health"], 70.0);
  EXPECT_EQ(npcs[2]["health"], 80.0);
  EXPECT_EQ(npcs[3]["health"], 0.0);
  EXPECT_EQ(npcs[3]["dead"], true);
  EXPECT_EQ(npcs[3]["ragdoll"], true);
  const auto dumps = With(r, "kills");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["kills"], 1);
  EXPECT_EQ(dumps[0]["health"], 100.0);
  EXPECT_EQ(dumps[0]["shield"], 0.0);
}

TEST_F(FightScriptTest, HitsOnNumbersWithoutABodyAndBadArgumentsAreRefusedWithTheirLine) {
  const Result r = Play(
      "wait 0.5\n"
      "title_new\n"
      "wait 3\n"
      "hit 77 5\n"
      "hit 48 -3\n"
      "hit 48 5 laser\n"
      "heal x 5\n"
      "npc 77\n"
      "npc 48\n");
  EXPECT_NE(r.err.find("line 4"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("no body for character 77"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 5"), std::string::npos);
  EXPECT_NE(r.err.find("line 6"), std::string::npos);
  EXPECT_NE(r.err.find("line 7"), std::string::npos);
  EXPECT_NE(r.err.find("line 8"), std::string::npos);
  const auto npcs = With(r, "ragdoll");
  ASSERT_EQ(npcs.size(), 1u);
  EXPECT_EQ(npcs[0]["health"], 100.0) << "the refused hits dealt nothing";
}

}  // namespace
