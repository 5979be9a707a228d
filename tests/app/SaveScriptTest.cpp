// The headless game saved and continued across runs on one data folder: what
// the town had before the save is what it has after Load; without the store
// file, or with a damaged one, the game starts fresh and exits cleanly.

#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "tests/app/ScriptRun.h"

namespace fs = std::filesystem;

namespace {

// Each test plays one or more scripts against the data folder under dir, so a later Play in the
// same test finds what an earlier one stored. Results are read back from the JSON lines of the
// run.
class SaveScriptTest : public testing_support::ScriptRunTest {
 protected:
  // The dump lines of the town.
  static std::vector<nlohmann::json> TownDumps(const Result& r) {
    // Lines without a scene, such as the save result, read as "" and drop out, as do dumps made on
    // the title.
    std::vector<nlohmann::json> out;
    for (const auto& j : r.lines)
      if (j.value("scene", "") == "quillworld") out.push_back(j);
    return out;
  }
  // The state of a town that loaded nothing: starting money, first day, empty bag and no liking
  // for character 48. The likes are keyed by the number as text.
  static void ExpectFreshTown(const nlohmann::json& d) {
    EXPECT_EQ(d["money"], 500);
    EXPECT_EQ(d["day"], 0);
    EXPECT_EQ(d["bag"], nlohmann::json::array());
    EXPECT_EQ(d["likes"]["48"], 0);
  }
};

// The title wakes on the first frame, so each run waits before pressing.
constexpr const char* kNewGameAndSave =
    "wait 0.5\n"
    "title_new\n"
    "wait 3\n"
    "walk 204 250\n"
    "give_money 1234\n"
    "set_like 48 77\n"
    "give_item Onigiri\n"
    "give_item Cola\n"
    "time 23:59\n"
    "wait 6\n"
    "dump\n"
    "save\n"
    "menu_title\n"
    "wait 2\n"
    "dump\n";

// Two runs share the store: the first plays, saves and returns to the title, the second only loads
// and dumps.
TEST_F(SaveScriptTest, LoadOnTheTitleBringsBackWhatTheTownHadWhenSaved) {
  const Result first = Play(kNewGameAndSave);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.err.find("script line"), std::string::npos) << first.err;
  const std::vector<nlohmann::json> before = TownDumps(first);
  // The script dumps twice, but the second dump is taken on the title and is filtered out.
  ASSERT_EQ(before.size(), 1u);
  // The 500 a new game starts with plus the 1234 given.
  EXPECT_EQ(before[0]["money"], 1734);
  EXPECT_EQ(before[0]["day"], 1) << "midnight passed";
  ASSERT_FALSE(first.lines.empty());
  EXPECT_EQ(first.lines.back()["scene"], "Title");
  bool committed = false;
  // The title dump follows the save, so the commit line is not the last one and all lines are
  // searched.
  for (const auto& j : first.lines) committed = committed || j.value("save", "") == "committed";
  EXPECT_TRUE(committed);

  const Result second = Play("wait 0.5\ntitle_load\nwait 3\ndump\n");
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(second.err.find("script line"), std::string::npos) << second.err;
  const std::vector<nlohmann::json> after = TownDumps(second);
  ASSERT_EQ(after.size(), 1u);
  // Comparing the runs alone would also pass if both had lost the items, so the bag and the liking
  // are checked against fixed values too.
  for (const char* field : {"money", "day", "likes", "bag"}) EXPECT_EQ(after[0][field], before[0][field]) << field;
  EXPECT_EQ(after[0]["bag"],
            (nlohmann::json::array({{{"amount", 1}, {"name", "Onigiri"}}, {{"amount", 1}, {"name", "Cola"}}})));
  EXPECT_EQ(after[0]["likes"]["48"], 77);
}

TEST_F(SaveScriptTest, WithTheStoreFileDeletedTheLoadedTownStartsFresh) {
  ASSERT_EQ(Play(kNewGameAndSave).code, 0);
  // remove returns false when there was no file, so this also proves that the first run wrote the
  // store.
  ASSERT_TRUE(fs::remove(dir / "data" / "save.db"));
  // The maker's Start enters the town with the load flag set.
  const Result r = Play("wait 0.5\ntitle_avatar\nwait 2\nmaker_start\nwait 3\ndump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("script line"), std::string::npos) << r.err;
  const std::vector<nlohmann::json> town = TownDumps(r);
  ASSERT_EQ(town.size(), 1u);
  ExpectFreshTown(town[0]);
}

TEST_F(SaveScriptTest, ADamagedStoreFileIsMovedAsideAndANewGameStarts) {
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // game opens the file. Had the write failed, no file would be moved aside and the check below
  // would fail.
  std::ofstream(dir / "data" / "save.db", std::ios::binary) << std::string(4096, '\x5a');
  const Result r = Play("wait 0.5\ntitle_new\nwait 3\ndump\nsave\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<nlohmann::json> town = TownDumps(r);
  ASSERT_EQ(town.size(), 1u);
  ExpectFreshTown(town[0]);
  bool aside = false;
  for (const auto& e : fs::directory_iterator(dir / "data"))
    aside = aside || e.path().filename().string().rfind("save.db.corrupt-", 0) == 0;
  EXPECT_TRUE(aside) << "the damaged file is kept beside the new one";
  // Here save is the last command, so its result is the last line; the town dump found above
  // guarantees that lines is not empty.
  EXPECT_EQ(r.lines.back().value("save", ""), "committed") << "the fresh store takes saves";
}

// Drives a Runner directly instead of using Play, because the player's number has to be changed
// between two batches of script lines.
TEST_F(SaveScriptTest, SetLikeRefusesAPlayerNumberedPastTheLikingTable) {
  content::RegisterAll();
  app::Options opts;
  opts.dt = 1.0f / 30;
  app::Runner runner(opts);
  testing_support::RunLines(runner, "scene quillworld\nframes 10\n");
  ASSERT_TRUE(game::SystemManager::Instance);
  game::CharacterStatus* player = game::SystemManager::Instance->m_CharacterStatus.get();
  ASSERT_NE(player, nullptr);
  // The count is the first number past the table: with 150 slots the valid ones are 0 to 149. The
  // expected message quotes this number, so it changes with the constant.
  player->ID = game::CharacterStatus::kCharacterCount;
  // Capture starts after the scene has loaded, so only what set_like prints is examined.
  testing::internal::CaptureStderr();
  testing_support::RunLines(runner, "set_like 48 77\n");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("set_like: the player's number 150 has no liking slot"), std::string::npos) << err;
}

}  // namespace
