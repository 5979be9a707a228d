// Items driven from scripts: pickups taken before a save stay taken after
// Load and pay once; use_item eats from the bag; bad item names are errors.

#include "tests/app/ScriptRun.h"

namespace {

class ItemScriptTest : public testing_support::ScriptRunTest {
 protected:
  static std::vector<nlohmann::json> TownDumps(const Result& r) {
    std::vector<nlohmann::json> out;
    for (const auto& j : r.lines)
      if (j.value("scene", "") == "quillworld") out.push_back(j);
    return out;
  }
};

// Stands on the first money pickup (500 yen) and the first item pickup (a free
// rice ball), then off them again.
constexpr const char* kTakeBoth =
    "warp 28 0.1 215\n"
    "wait 0.5\n"
    "warp 25 0.1 215\n"
    "wait 0.5\n"
    "warp 40 0.1 230\n"
    "wait 0.5\n"
    "dump\n";

TEST_F(ItemScriptTest, APickupTakenSavedAndLoadedStaysTakenAndPaysOnce) {
  const Result first =
      Play(std::string("wait 0.5\ntitle_new\nwait 3\nlang English\n") + kTakeBoth + "save\nmenu_title\nwait 2\n");
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.err.find("script line"), std::string::npos) << first.err;
  const auto before = TownDumps(first);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0]["money"], 1000);
  EXPECT_EQ(before[0]["bag"], nlohmann::json::array({{{"amount", 1}, {"name", "Onigiri"}}}));
  const auto& messages = before[0]["messages"];
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Got Rice ball!"), messages.end()) << messages;

  // Loaded, the spots are empty: standing on them again adds nothing.
  const Result second = Play(std::string("wait 0.5\ntitle_load\nwait 3\ndump\n") + kTakeBoth);
  ASSERT_EQ(second.code, 0) << second.err;
  const auto after = TownDumps(second);
  ASSERT_EQ(after.size(), 2u);
  for (const auto& d : after) {
    EXPECT_EQ(d["money"], 1000);
    EXPECT_EQ(d["bag"], before[0]["bag"]);
  }
}

TEST_F(ItemScriptTest, UseItemEatsFromTheBagAndRefusesWhatIsNotThere) {
  const Result r = Play(
      "wait 0.5\ntitle_new\nwait 3\n"
      "give_item Pop corn\n"
      "give_item Cola\n"
      "use_item Pop corn\n"
      "dump\n"
      "use_item Pop corn\n"
      "use_item Flying carpet\n"
      "dump\n");
  EXPECT_EQ(r.code, 1) << "two lines failed";
  const auto dumps = TownDumps(r);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["bag"], nlohmann::json::array({{{"amount", 1}, {"name", "Cola"}}}));
  EXPECT_EQ(dumps[0]["charms"], nlohmann::json::array());
  EXPECT_EQ(dumps[1]["bag"], dumps[0]["bag"]);
  EXPECT_NE(r.err.find("script line 8: use_item: no \"Pop corn\" in the bag"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("script line 9: use_item: no item called \"Flying carpet\""), std::string::npos) << r.err;
}

}  // namespace
