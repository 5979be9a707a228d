// The people's script commands: one character's brain, counts over every
// brain, and sending a character to a point.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/Content.h"
#include "engine/navigation/NavMesh.h"
#include "tests/app/ScriptRun.h"

namespace {

class PeopleScriptTest : public testing_support::ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(true);
    // The town's mesh is built once into a cache the scripted runs read at once.
    engine::NavMesh::SetCacheFolder((std::filesystem::temp_directory_path() / "quillmere-people-navcache").string());
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    engine::NavMesh::WaitForPendingWork();
    engine::Engine::Get().Reset();
  }
  void TearDown() override {
    engine::NavMesh::SetCacheFolder("");
    ScriptRunTest::TearDown();
  }
};

TEST_F(PeopleScriptTest, ACharacterIsSentToAPointAndTheCountsFollow) {
  // The boy's body stands by the girl's on the school ground.
  const Result r = Play(
      "scene quillworld\n"
      "frames 10\n"
      "npc 48\n"
      "people\n"
      "npc_goto 48 186 246\n"
      "wait 15\n"
      "npc 48\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto npcs = With(r, "num");
  ASSERT_EQ(npcs.size(), 2u);
  const auto& before = npcs[0];
  EXPECT_EQ(before["num"], 48);
  EXPECT_EQ(before["place"], "SchoolGround");
  EXPECT_EQ(before["mode"], "None");
  EXPECT_EQ(before["visible"], true);
  EXPECT_EQ(before["frozen"], false);
  EXPECT_EQ(before["dead"], false);
  EXPECT_GT(before["health"].get<float>(), 0);
  // A player body follows no timetable.
  EXPECT_EQ(before["timetable"], "");
  EXPECT_EQ(before["block"], "");
  EXPECT_EQ(before["entry"], "");
  EXPECT_TRUE(before["seat"].is_null());
  EXPECT_EQ(before["mood"], "none");
  EXPECT_EQ(before.size(), 22u) << before.dump();
  const auto& after = npcs[1];
  const float x = after["pos"][0], z = after["pos"][2];
  EXPECT_NEAR(x, 186, 1.5f) << after.dump();
  EXPECT_NEAR(z, 246, 1.5f) << after.dump();
  EXPECT_EQ(after["mode"], "None") << "the walk has completed";

  const auto people = With(r, "brains");
  ASSERT_EQ(people.size(), 1u);
  const auto& p = people[0];
  // The two player bodies, 12 teachers, the clerks but the weapon shop's (no gun
  // yet), 2 officers and 3 townspeople; the students come out class by class.
  EXPECT_GE(p["brains"], 2 + 12 + 5 + 2 + 3) << p.dump();
  EXPECT_EQ(p["active"], p["brains"].get<int>() - 2)
      << "the played body's brain is off, and the bronze statue's while it poses by day";
  EXPECT_EQ(p["dead"], 0);
  EXPECT_EQ(p["places"]["SchoolGround"], 2) << "only the players are on the school ground";
  EXPECT_EQ(p.size(), 9u) << p.dump();
}

TEST_F(PeopleScriptTest, BadArgumentsFailWithTheirLine) {
  for (const char* bad : {"npc 999\n", "npc x\n", "npc -1\n", "npc_goto 48 nan 3\n", "npc_goto 48 1e9 3\n",
                          "npc_goto 149 1 1\n"}) {
    const Result r = Play(std::string("scene quillworld\nframes 2\n") + bad);
    EXPECT_EQ(r.code, 1) << bad;
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << bad << r.err;
  }
}

}  // namespace
