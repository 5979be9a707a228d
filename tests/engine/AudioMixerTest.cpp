/*
 * Pins down the mixer side of loudness: volumes become decibels, decibels become a gain, and a
 * source multiplies its own volume by the gain of its group and the listener's volume. Exposed
 * parameters such as "BGMVolume" are the handles that change a group's level. Mixer levels and the
 * listener's volume and pause are shared state, and Engine::Reset puts them back to their
 * defaults.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class AudioMixerTest : public EngineTest {};

TEST_F(AudioMixerTest, VolumeMapsLinearlyFromMinus80ToZeroDecibels) {
  struct Case {
    float volume, decibels;
  };
  // The input is clamped to 0..1 and then mapped as -80 + 80 * volume: 0.7 gives -24, while -1 and
  // 3 land on the two ends.
  for (Case c : {Case{0.0f, -80.0f}, Case{1.0f, 0.0f}, Case{0.5f, -40.0f}, Case{0.25f, -60.0f}, Case{0.7f, -24.0f},
                 Case{-1.0f, -80.0f}, Case{3.0f, 0.0f}}) {
    SCOPED_TRACE(c.volume);
    EXPECT_NEAR(AudioMixer::VolumeToDecibels(c.volume), c.decibels, 1e-4f);
  }
  EXPECT_FLOAT_EQ(AudioMixer::DecibelsToGain(0.0f), 1.0f);
  // The usual 10^(dB/20) would give 0.0001 at -80 dB; the bottom of the range is treated as exact
  // silence instead, while -20 dB follows the formula to 0.1.
  EXPECT_FLOAT_EQ(AudioMixer::DecibelsToGain(-80.0f), 0.0f);
  EXPECT_NEAR(AudioMixer::DecibelsToGain(-20.0f), 0.1f, 1e-6f);
}

TEST_F(AudioMixerTest, MainMixerExposesTheThreeVolumes) {
  auto mixer = AudioMixer::Find("Main");
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer, AudioMixer::Default());
  for (const char* p : {"BGMVolume", "SEVolume", "VoiceVolume"}) {
    SCOPED_TRACE(p);
    // Starts at a value no parameter holds, so a GetFloat that succeeds without writing is
    // noticed.
    float db = 99;
    ASSERT_TRUE(mixer->GetFloat(p, db));
    EXPECT_FLOAT_EQ(db, 0.0f);
    EXPECT_TRUE(mixer->SetFloat(p, AudioMixer::VolumeToDecibels(0.5f)));
    ASSERT_TRUE(mixer->GetFloat(p, db));
    EXPECT_FLOAT_EQ(db, -40.0f);
  }
  mixer->SetFloat("SEVolume", -200.0f);
  float db = 0;
  mixer->GetFloat("SEVolume", db);
  EXPECT_FLOAT_EQ(db, -80.0f) << "clamped to the mixer's range";
  // Clearing drops the override, and the parameter returns to its starting 0 dB.
  EXPECT_TRUE(mixer->ClearFloat("SEVolume"));
  mixer->GetFloat("SEVolume", db);
  EXPECT_FLOAT_EQ(db, 0.0f);

  auto se = mixer->FindGroup("SE");
  ASSERT_NE(se, nullptr);
  EXPECT_EQ(se->parent(), mixer->FindGroup("Master").get());
  // A full path picks out one group, while the root's name alone matches four.
  EXPECT_EQ(mixer->FindMatchingGroups("Master/BGM").size(), 1u);
  EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 4u);
}

TEST_F(AudioMixerTest, UnknownParametersAndMixersAreRefusedAndLoggedOnce) {
  auto mixer = AudioMixer::Default();
  LogCapture logs;
  EXPECT_FALSE(mixer->SetFloat("MasterVolumeX", -10.0f));
  EXPECT_FALSE(mixer->SetFloat("MasterVolumeX", -20.0f));
  // A refused read must leave the caller's variable as it was. The two writes and this read share
  // one log line, because reporting is once per name.
  float db = 5;
  EXPECT_FALSE(mixer->GetFloat("MasterVolumeX", db));
  EXPECT_FLOAT_EQ(db, 5.0f);
  EXPECT_EQ(logs.Count("MasterVolumeX"), 1);
  EXPECT_EQ(AudioMixer::Find("NoSuchMixer"), nullptr);
  EXPECT_EQ(AudioMixer::Find("NoSuchMixer"), nullptr);
  EXPECT_EQ(logs.Count("NoSuchMixer"), 1);
}

TEST_F(AudioMixerTest, EffectiveVolumeChainsSourceGroupAndListener) {
  auto mixer = AudioMixer::Default();
  auto* src = GameObject::Create("Music")->AddComponent<AudioSource>();
  src->volume = 0.5f;
  EXPECT_FLOAT_EQ(src->effectiveVolume(), 0.5f) << "no group: straight to the output";
  src->outputAudioMixerGroup = mixer->FindGroup("BGM");
  // This is the decibel value whose gain is 0.5 (about -6.02 dB), not the linear volume mapping,
  // so the chain gives 0.5 * 0.5 = 0.25, and 0.125 once the listener is at 0.5.
  mixer->SetFloat("BGMVolume", 20.0f * std::log10(0.5f));
  EXPECT_NEAR(src->effectiveVolume(), 0.25f, 1e-5f);
  AudioListener::SetVolume(0.5f);
  EXPECT_NEAR(src->effectiveVolume(), 0.125f, 1e-5f);
  src->mute = true;
  EXPECT_FLOAT_EQ(src->effectiveVolume(), 0.0f);
  src->mute = false;
  mixer->SetFloat("BGMVolume", AudioMixer::VolumeToDecibels(0.0f));
  EXPECT_FLOAT_EQ(src->effectiveVolume(), 0.0f) << "-80 dB is silence";
  src->volume = 7.0f;
  // With the group back at 0 dB and the source clamped to 1, the 0.5 left over is the listener's
  // volume, still set from above.
  mixer->ClearFloat("BGMVolume");
  EXPECT_FLOAT_EQ(src->effectiveVolume(), 0.5f) << "source volume is clamped to 1";
}

TEST_F(AudioMixerTest, AGroupHeldPastItsReplacedMixerKeepsItsChain) {
  auto mixer = AudioMixer::Create("Jukebox");
  ASSERT_NE(mixer->AddGroup("Songs"), nullptr);
  ASSERT_TRUE(mixer->ExposeParameter("SongsVolume", "Songs", -20.0f));
  auto* src = GameObject::Create("Radio")->AddComponent<AudioSource>();
  src->outputAudioMixerGroup = mixer->FindGroup("Songs");
  // Dropping this pointer does not yet end the mixer; creating another with the same name does.
  // The source still holds the group, which loses its mixer but keeps its parent and its -20 dB
  // level, hence the gain of 0.1.
  mixer.reset();
  auto fresh = AudioMixer::Create("Jukebox");  // the old one goes now
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(src->outputAudioMixerGroup->audioMixer(), nullptr);
  ASSERT_NE(src->outputAudioMixerGroup->parent(), nullptr);
  EXPECT_EQ(src->outputAudioMixerGroup->parent()->name, "Master");
  EXPECT_NEAR(src->effectiveVolume(), 0.1f, 1e-5f);
}

TEST_F(AudioMixerTest, EngineResetRestoresMixerAndListener) {
  AudioMixer::Default()->SetFloat("VoiceVolume", -30.0f);
  AudioListener::SetVolume(0.2f);
  AudioListener::SetPause(true);
  Engine::Get().Reset();
  float db = 1;
  AudioMixer::Default()->GetFloat("VoiceVolume", db);
  EXPECT_FLOAT_EQ(db, 0.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioMixerTest, ASecondListenerIsReported) {
  LogCapture logs;
  auto* a = GameObject::Create("Camera")->AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::active(), a);
  GameObject::Create("Camera2")->AddComponent<AudioListener>();
  EXPECT_TRUE(logs.Contains("2 audio listeners"));
  // With the first listener disabled, the role passes to the other enabled one.
  a->SetEnabled(false);
  ASSERT_NE(AudioListener::active(), nullptr);
  EXPECT_EQ(AudioListener::active()->gameObject()->name, "Camera2");
}

}  // namespace
