/*
 * Checks how clip tables become AudioClip objects: shipped folders go through LoadAll, single
 * names through Find, and hand-written text through ParseTable. Loaded clips are shared, so a
 * second load hands back the same objects. Problems surface as log lines, so a LogCapture has to
 * exist before the calls it watches.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class AudioClipTest : public EngineTest {};

TEST_F(AudioClipTest, ShippedFoldersLoadWithTheClipsTheGameNames) {
  LogCapture logs;
  // Forgets clips loaded earlier, so the tables are read again while the capture is listening.
  AudioClip::ClearLoaded();
  struct Case {
    const char* folder;
    const char* clip;
  };
  for (Case c : {Case{"sound_bgm", "audiostock_95964s"}, Case{"sound_bgm", "audiostock_67673s"},
                 Case{"sound_se", "chime_longs"}, Case{"sound_se", "se_button_enter"}, Case{"sound_se", "Water (2)"},
                 Case{"sound_se", "itemmodesem"}, Case{"sound_voice", "nekonyaakawaii"}}) {
    SCOPED_TRACE(c.clip);
    bool found = false;
    for (auto& clip : AudioClip::LoadAll(c.folder)) {
      EXPECT_GT(clip->length, 0.0f);
      EXPECT_EQ(clip->folder, c.folder);
      found |= clip->name == c.clip;
    }
    EXPECT_TRUE(found);
    auto byName = AudioClip::Find(c.clip);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->folder, c.folder);
  }
  // The shipped tables must load without a single log line; whatever was captured becomes a
  // failure with its text.
  for (auto& l : logs.lines()) ADD_FAILURE() << l;
  auto a = AudioClip::LoadAll("sound_se");
  auto b = AudioClip::LoadAll("sound_se");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a[0], b[0]) << "the same clip objects on every load";
}

TEST_F(AudioClipTest, UnknownClipNameIsLoggedOncePerName) {
  LogCapture logs;
  EXPECT_EQ(AudioClip::Find("no_such_clip"), nullptr);
  EXPECT_EQ(AudioClip::Find("no_such_clip"), nullptr);
  EXPECT_EQ(AudioClip::Find("another_missing"), nullptr);
  EXPECT_EQ(logs.Count("no_such_clip"), 1);
  EXPECT_EQ(logs.Count("another_missing"), 1);
}

TEST_F(AudioClipTest, MissingFolderGivesNoClipsAndALogLine) {
  LogCapture logs;
  EXPECT_TRUE(AudioClip::LoadAll("sound_nothing_here").empty());
  EXPECT_TRUE(logs.Contains("sound_nothing_here"));
  EXPECT_TRUE(AudioClip::LoadAll("../outside").empty());
}

TEST_F(AudioClipTest, BadRowsAreLoggedWithTheirLineAndSkipped) {
  LogCapture logs;
  const std::string text =
      "# clips\n"
      "name\tlength\n"
      "good\t1.25\n"
      "nolength\n"
      "neg\t-2\n"
      "zero\t0\n"
      "text\tlong\n"
      "\t1.0\n"
      "extra\t1\t2\n"
      "good\t2\n"
      "fine\t0.5\r\n";
  auto clips = AudioClip::ParseTable(text, "sound_se", "audio/sound_se.tsv");
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0]->name, "good");
  EXPECT_FLOAT_EQ(clips[0]->length, 1.25f);
  EXPECT_EQ(clips[1]->name, "good") << "a repeated name is kept; the sound manager lets the later one win";
  EXPECT_EQ(clips[2]->name, "fine");
  EXPECT_EQ(clips[2]->folder, "sound_se");
  for (int line : {4, 5, 6, 7, 8, 9, 10})
    EXPECT_TRUE(logs.Contains("audio/sound_se.tsv:" + std::to_string(line) + ":")) << line;
}

}  // namespace
