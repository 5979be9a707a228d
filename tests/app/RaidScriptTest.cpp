// The yakuza office raid through the headless runner: each room's group comes
// only when the player walks into it.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/Content.h"
#include "engine/navigation/NavMesh.h"
#include "tests/app/ScriptRun.h"

namespace {

// Plays the raid in one script and compares four `raid` lines, one before the player moves and one
// after each warp deeper into the building. Unlike a plain script run, it first loads the town
// itself with navigation on and waits for that work to finish, so that the script's own load can
// draw on the cache folder.
class RaidScriptTest : public testing_support::ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(true);
    engine::NavMesh::SetCacheFolder((std::filesystem::temp_directory_path() / "quillmere-raid-navcache").string());
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    engine::NavMesh::WaitForPendingWork();
    // Clears the warm-up town away, so the script starts from an empty engine.
    engine::Engine::Get().Reset();
  }
  void TearDown() override {
    engine::NavMesh::SetCacheFolder("");
    ScriptRunTest::TearDown();
  }
};

TEST_F(RaidScriptTest, TheRaidGrowsRoomByRoomAsThePlayerWalksIn) {
  const Result r = Play(
      "scene quillworld\n"
      "wait 3\n"
      "raid\n"
      "warp -7.7 0 170\n"
      "wait 1\n"
      "raid\n"
      "warp -11.5 0 170\n"
      "wait 2\n"
      "raid\n"
      "warp -15 4.6 170\n"
      "wait 2\n"
      "raid\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = With(r, "raid");
  ASSERT_EQ(lines.size(), 4u);
  // The doorway adds nobody, the next room brings 10, and the room upstairs 4 more, 14 in all,
  // with `office` turning true there.
  struct Step {
    int raid;
    bool office;
  } steps[] = {{0, false}, {0, false}, {10, false}, {14, true}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i]["raid"], steps[i].raid) << i << " " << lines[i].dump();
    EXPECT_EQ(lines[i]["office"], steps[i].office) << i;
    EXPECT_EQ(lines[i]["boss"], false) << i;
    EXPECT_EQ(lines[i]["weapons"].size(), 3u) << i;
    EXPECT_EQ(lines[i].size(), 7u) << lines[i].dump();
  }
  const Result bad = Play("raid now\n");
  EXPECT_NE(bad.err.find("script line 1"), std::string::npos) << bad.err;
}

}  // namespace
