// The town's settings screen as a player uses it: each option toggle takes
// effect at once, the saved ones come back in the next run, the volume sliders
// set the mixer, the view distance and look speed steps, the ON/OFF switches,
// the language button and the back-to-title question.
#include <gtest/gtest.h>

#include "tests/app/ScriptRun.h"

namespace {

// Presses the town's settings buttons in headless scripts and reads the outcome from the JSON
// lines that come back. The tests share a script prefix that loads the town and opens the settings
// screen, then add their own presses and dumps. Where a setting should outlast the run, a second
// Play in the same test starts again and its dump shows what was stored. Dumps taken before the
// menu is closed show that a setting does not wait for Back.
class OptionsScriptTest : public testing_support::ScriptRunTest {
 protected:
  // Ends with the settings screen open. It also loads the scene, so it belongs at the start of a
  // script and not in the middle of one.
  static constexpr const char* kOpenSettings =
      "scene quillworld\n"
      "frames 3\n"
      "press CF2_Setting\n"
      "frames 2\n"
      "press ButtonSystemSetting\n"
      "frames 2\n";
};

TEST_F(OptionsScriptTest, TogglesApplyAtOnceAndTheSavedOnesComeBack) {
  // The values before and after one press. The saved flag marks the options that the second run
  // must find changed; the others are only checked in the first run.
  struct Case {
    const char* toggle;
    const char* field;
    nlohmann::json before, after;
    bool saved;
  };
  // The JSON type of a value picks the comparison below: booleans and whole numbers such as -1 and
  // 30 must match exactly, fractions such as 1.0 / 3.0 get a tolerance.
  const Case cases[] = {
      {"ToggleFriendlyFire", "FriendlyFire", true, false, true},
      {"ToggleEventNotice", "EventNotice", true, false, true},
      {"ToggleCarInsult", "CarInsult", true, false, true},
      {"ToggleZZZ", "ZZZVisible", true, false, true},
      {"ToggleLookJoyStick", "LookJoyStick", false, true, true},
      {"ToggleSkipAI", "SkipAI", true, false, false},
      {"ToggleAutoDistance", "AutoDistance", true, false, false},
      {"TogglePlayCharacterAI", "ChangeCharaAION", true, false, false},
      {"ToggleShadow", "Shadow", false, true, false},
      {"ToggleFPSVisible", "FPSVisible", false, true, false},
      {"ToggleFPS30", "targetFrameRate", -1, 30, false},
      {"ToggleSlow", "maximumDeltaTime", 1.0 / 3.0, 0.04, false},
  };
  std::string script = kOpenSettings;
  script += "dump\n";
  // The toggles are pressed one after another between two dumps, once each, because a second press
  // would undo the first. The save comes last, after Back has closed the menu.
  for (const Case& c : cases) script += std::string("press ") + c.toggle + "\n";
  script += "dump\npress BackButton\nframes 2\nsave\n";
  const Result first = Play(script);
  ASSERT_EQ(first.code, 0) << first.err;
  const auto dumps = With(first, "options");
  ASSERT_EQ(dumps.size(), 2u);
  for (const Case& c : cases) {
    const auto& before = dumps[0]["options"][c.field];
    const auto& after = dumps[1]["options"][c.field];
    if (c.before.is_number_float()) {
      EXPECT_NEAR(before.get<double>(), c.before.get<double>(), 1e-6) << c.field;
      EXPECT_NEAR(after.get<double>(), c.after.get<double>(), 1e-6) << c.field;
    } else {
      EXPECT_EQ(before, c.before) << c.field;
      EXPECT_EQ(after, c.after) << c.field;
    }
  }
  // The pad's look speeds give way to the stick's at once.
  EXPECT_NEAR(dumps[1]["options"]["CameraSpeedX"].get<double>(), 0.1, 1e-6);

  // The script has no load command, so the kept options have to come in with the town's own start.
  const Result next = Play("scene quillworld\nframes 3\ndump\n");
  ASSERT_EQ(next.code, 0) << next.err;
  const auto reloaded = With(next, "options");
  ASSERT_EQ(reloaded.size(), 1u);
  for (const Case& c : cases) {
    if (!c.saved) continue;
    EXPECT_EQ(reloaded[0]["options"][c.field], c.after) << c.field << " is kept by the save";
  }
  // The first run left SkipAI false, so true here shows a reset and not a leftover value.
  EXPECT_EQ(reloaded[0]["options"]["SkipAI"], true) << "the town's start turns skipping on again";
}

TEST_F(OptionsScriptTest, VolumeSlidersSetTheMixerInDecibels) {
  const Result r = Play(std::string(kOpenSettings) +
                        "slide SliderMusic 0.5\n"
                        "slide SliderEffects 0\n"
                        "slide SliderVoice 1\n"
                        "dump\n"
                        "press BackButton\n"
                        "frames 2\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = With(r, "options");
  ASSERT_EQ(dumps.size(), 1u);
  const auto& v = dumps[0]["options"]["volume"];
  EXPECT_NEAR(v["bgm"].get<double>(), 0.5, 1e-6);
  EXPECT_NEAR(v["BGMVolume"].get<double>(), -40, 1e-4);
  EXPECT_NEAR(v["se"].get<double>(), 0, 1e-6);
  EXPECT_NEAR(v["SEVolume"].get<double>(), -80, 1e-4);
  EXPECT_NEAR(v["VoiceVolume"].get<double>(), 0, 1e-4);
  // Back stores the volumes: the next run starts with them.
  // The title reads them.
  const Result next = Play("frames 3\ndump\n");
  // The options are read here without entering the town, so the volumes cannot depend on the town
  // having been loaded.
  const auto reloaded = With(next, "options");
  ASSERT_EQ(reloaded.size(), 1u);
  EXPECT_NEAR(reloaded[0]["options"]["volume"]["bgm"].get<double>(), 0.5, 1e-6);
}

TEST_F(OptionsScriptTest, ViewDistanceAndLookSpeedStep) {
  // The second dump comes after No, Back and 30 frames, so a town that put its own view distance
  // back while running would show up there. One look speed is stepped up and the other down, which
  // would expose swapped axes or directions.
  const Result r = Play(std::string(kOpenSettings) +
                        "press ButtonFarNear\n"
                        "press ButtonFarNear\n"
                        "dump\n"
                        "press ButtonFarAway\n"
                        "press ButtonLookXPlus\n"
                        "press ButtonLookYMinus\n"
                        "press ButtonBackToTitle\n"
                        "press ButtonTitleNo\n"
                        "press BackButton\n"
                        "frames 30\n"
                        "dump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = With(r, "options");
  ASSERT_EQ(dumps.size(), 2u);
  // The town starts at 140 m: two steps nearer is 70, one farther 100.
  EXPECT_EQ(dumps[0]["options"]["farClip"], 70);
  EXPECT_EQ(dumps[0]["options"]["DisplayDistance"], 70);
  EXPECT_EQ(dumps[1]["options"]["DisplayDistance"], 100);
  EXPECT_EQ(dumps[1]["options"]["farClip"], 100) << "the town keeps the chosen distance";
  EXPECT_NEAR(dumps[1]["options"]["CameraSpeedX"].get<double>(), 0.15, 1e-6);
  EXPECT_NEAR(dumps[1]["options"]["CameraSpeedY"].get<double>(), 0.09, 1e-6);
  EXPECT_EQ(dumps[1]["scene"], "quillworld") << "No keeps the town";
  EXPECT_EQ(dumps[1]["paused"], false);
}

TEST_F(OptionsScriptTest, SwitchesHideTheirGroupAndShowItAgain) {
  for (const char* group : {"Boy", "Girl", "Teacher", "Shop", "Police"}) {
    SCOPED_TRACE(group);
    const std::string press = std::string("press ButtonONOFF_") + group + "\n";
    // The same button is pressed twice, with a count before, between and after. The script asks
    // for no frames in between, so that a change in the count comes from the switch and not from
    // people coming and going.
    const Result r = Play(std::string(kOpenSettings) + "people\n" + press + "people\n" + press + "people\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto people = With(r, "brains");
    ASSERT_EQ(people.size(), 3u);
    // Only a drop is required, so the test does not depend on the size of a group. The last count
    // must match the first exactly.
    EXPECT_LT(people[1]["active"].get<int>(), people[0]["active"].get<int>()) << "the group is hidden";
    EXPECT_EQ(people[2]["active"], people[0]["active"]) << "and shown again";
  }
}

TEST_F(OptionsScriptTest, TheLanguageButtonRedrawsTheScreensInJapanese) {
  // The second press comes after the menu has been closed and opened again, so the buttons must
  // still answer to their names once the screens are in Japanese. It also shows that the button
  // goes both ways.
  const Result r = Play(std::string(kOpenSettings) +
                        "press ButtonLanguage\n"
                        "dump\n"
                        "press BackButton\n"
                        "frames 2\n"
                        "press CF2_Setting\n"
                        "frames 2\n"
                        "press ButtonSystemSetting\n"
                        "frames 2\n"
                        "press ButtonLanguage\n"
                        "dump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = With(r, "options");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["options"]["language"], "Japanese");
  EXPECT_EQ(dumps[1]["options"]["language"], "English");
}

TEST_F(OptionsScriptTest, TheTitleQuestionLeavesTheTownOnYes) {
  // The counterpart of the No answer in the view distance test. The wait gives the change of scene
  // time to finish before the dump, and the last line is the one that tells where the player ended
  // up.
  const Result r = Play(std::string(kOpenSettings) +
                        "press ButtonBackToTitle\n"
                        "press ButtonTitleYes\n"
                        "wait 3\n"
                        "dump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_FALSE(r.lines.empty());
  EXPECT_EQ(r.lines.back()["scene"], "Title");
}

}  // namespace
