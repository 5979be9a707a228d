// press NAME: a finger on a button of the current screen, refused with the
// script line when the button is missing, hidden or covered; and the locks
// the maker screen keeps in the save over a second run.
#include "characters/CharaMakeManager.h"
#include "tests/app/ScriptRun.h"

namespace {

class PressScriptTest : public testing_support::ScriptRunTest {
 protected:
  // A device preference in the run's own data folder.
  void SetPref(const std::string& key, int v) {
    ASSERT_TRUE(engine::SaveStore::OpenDefault((dir / "data").string()));
    engine::Prefs::SetInt(key, v);
    engine::SaveStore::UseMemoryDefault();
  }
};

TEST_F(PressScriptTest, PressesAButtonAsAFingerWouldAndRefusesWhatAFingerCannotReach) {
  Result r = Play(
      "title_avatar\n"
      "wait 2\n"
      "press NoSuchButton\n"  // line 3
      "press Cloth1\n"
      "press Cloth7\n"  // locked: the unlock panel opens over the screen
      "press TabHair\n"  // line 6: covered by the panel
      "press ButtonClose\n"
      "press ButtonClose\n"  // line 8: hidden now
      "press TabHair\n"
      "press Hair1\n"
      "dump\n");
  EXPECT_EQ(r.code, 1) << "the refused presses fail the run";
  EXPECT_NE(r.err.find("line 3: press: there is no button NoSuchButton"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 6: press: TabHair is covered by PlayMovieUnlock"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 8: press: ButtonClose is hidden or cannot be pressed"), std::string::npos) << r.err;
  auto dumps = With(r, "maker");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["maker"]["1"]["cloth"], 1) << "free clothing is worn";
  EXPECT_EQ(dumps[0]["maker"]["1"]["hair"], 1);
}

TEST_F(PressScriptTest, UnlockedItemsStayUnlockedInTheNextRun) {
  // A watched video is reported by the phone; the gift is how a run unlocks here.
  SetPref("PermitGiveReward", 1);
  Result first = Play("title_avatar\nwait 2\nmaker_start\nwait 3\n");
  EXPECT_EQ(first.code, 0);
  SetPref("PermitGiveReward", 0);
  Result second = Play(
      "title_avatar\n"
      "wait 2\n"
      "press Cloth16\n"
      "press Cloth15\n"  // still locked: the panel covers the rest
      "press TabHair\n"  // line 5
      "dump\n");
  EXPECT_EQ(second.code, 1) << "the covered press fails the run";
  auto dumps = With(second, "maker");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["maker"]["1"]["cloth"], 16);
  EXPECT_NE(second.err.find("line 5: press: TabHair is covered"), std::string::npos) << second.err;
}

}  // namespace
