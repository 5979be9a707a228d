/*
 * Drives an AudioSource through its playing life by setting a clip, starting it and letting RunFor
 * advance time, then reading isPlaying, time and the one-shot count. The main clip and the
 * one-shots run side by side on one source, and either of them makes it count as playing. Starts
 * are also written to AudioPlayLog, which tells a real start from a resume. Run times sit slightly
 * before or after the expected end, so frame steps do not decide the result.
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

// Gives the tests one source on "Speaker" and two clips made in code with known lengths, 1 s and
// 0.5 s, from which the expected end times are worked out. The base SetUp runs first, before
// objects are created. The two raw pointers do not own what they point to.
class AudioSourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    oneSecond = AudioClip::Create("t_one_second", 1.0f, "sound_se");
    shortClip = AudioClip::Create("t_short", 0.5f, "sound_se");
    go = GameObject::Create("Speaker");
    src = go->AddComponent<AudioSource>();
  }
  std::shared_ptr<AudioClip> oneSecond, shortClip;
  GameObject* go = nullptr;
  AudioSource* src = nullptr;
};

TEST_F(AudioSourceTest, StopsPlayingOnceTheClipHasRunItsLength) {
  src->SetClip(oneSecond);
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  RunFor(0.9f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.9f, 1e-3f);
  // 0.9 + 0.12 passes the 1 s length; the source then stops by itself and its time goes back to 0.
  RunFor(0.12f);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->time(), 0.0f);
  EXPECT_EQ(src->clip(), oneSecond) << "the clip stays set";
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingAndWraps) {
  src->SetClip(oneSecond);
  src->loop = true;
  src->Play();
  RunFor(2.5f);
  EXPECT_TRUE(src->isPlaying());
  // 2.5 s of a 1 s clip is two full passes and half of a third. With loop off, the next 0.6 s
  // reaches 1.1 and runs past the end of that pass.
  EXPECT_NEAR(src->time(), 0.5f, 1e-3f);
  src->loop = false;
  RunFor(0.6f);
  EXPECT_FALSE(src->isPlaying()) << "turning loop off lets the current pass end";
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeEvenAtTimeScaleZero) {
  Time::SetTimeScale(0);
  src->SetClip(oneSecond);
  src->Play();
  RunFor(1.05f);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PitchScalesHowLongAClipPlays) {
  struct Case {
    float pitch;
    float endsAfter;
  };
  // The clip lasts its length divided by the size of the pitch. A pitch of -1 takes as long as 1,
  // and 9 is limited to 3, so the clip ends after a third of a second.
  for (Case c : {Case{2.0f, 0.5f}, Case{0.5f, 2.0f}, Case{1.0f, 1.0f}, Case{-1.0f, 1.0f}, Case{9.0f, 1.0f / 3.0f}}) {
    SCOPED_TRACE(c.pitch);
    src->Stop();
    src->SetClip(oneSecond);
    src->pitch = c.pitch;
    src->Play();
    RunFor(c.endsAfter - 0.05f);
    EXPECT_TRUE(src->isPlaying());
    RunFor(0.1f);
    EXPECT_FALSE(src->isPlaying());
  }
  src->pitch = 0;
  src->Play();
  RunFor(3.0f);
  EXPECT_TRUE(src->isPlaying()) << "pitch 0 holds the sound";
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndCountAsPlaying) {
  src->PlayOneShot(shortClip, 0.5f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->clip(), nullptr) << "a one-shot leaves the clip alone";
  RunFor(0.3f);
  // The first one-shot ends at 0.5 s and this one, started at 0.3 s, at 0.8 s. The checks at 0.6 s
  // and 0.9 s therefore find one and then none.
  src->PlayOneShot(shortClip);
  EXPECT_EQ(src->oneShotCount(), 2);
  RunFor(0.3f);
  EXPECT_EQ(src->oneShotCount(), 1);
  EXPECT_TRUE(src->isPlaying());
  RunFor(0.3f);
  EXPECT_FALSE(src->isPlaying());

  src->SetClip(oneSecond);
  src->Play();
  src->PlayOneShot(shortClip);
  src->pitch = 2.0f;
  // At pitch 2 the 0.5 s one-shot is over after 0.25 s, while the main clip has only reached 0.6
  // of its 1 s.
  RunFor(0.3f);
  EXPECT_EQ(src->oneShotCount(), 0) << "pitch speeds one-shots too";
  src->PlayOneShot(shortClip);
  // Stop ends the main clip and the running one-shots together.
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->oneShotCount(), 0);

  LogCapture logs;
  src->PlayOneShot(nullptr);
  src->PlayOneShot(nullptr);
  EXPECT_EQ(logs.Count("no clip"), 1);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndPlayOrUnPauseResumes) {
  src->SetClip(oneSecond);
  src->Play();
  RunFor(0.4f);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(src->isPaused());
  // A paused source reports not playing, and its time stays at 0.4 however long the pause lasts.
  RunFor(2.0f);
  EXPECT_NEAR(src->time(), 0.4f, 1e-3f);
  src->UnPause();
  RunFor(0.3f);
  EXPECT_NEAR(src->time(), 0.7f, 1e-3f);
  src->Pause();
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.7f, 1e-3f) << "Play on a paused source resumes";
  src->Play();
  EXPECT_FLOAT_EQ(src->time(), 0.0f) << "Play on a playing source restarts";
}

TEST_F(AudioSourceTest, AnotherClipStopsTheSourceAndTimeCanBeSet) {
  src->SetClip(oneSecond);
  src->Play();
  RunFor(0.2f);
  src->SetClip(shortClip);
  EXPECT_FALSE(src->isPlaying());
  // A time set while stopped is where the next Play starts: 0.3 + 0.15 is still inside the 0.5 s
  // clip, and another 0.1 is past it.
  src->SetTime(0.3f);
  src->Play();
  RunFor(0.15f);
  EXPECT_TRUE(src->isPlaying());
  RunFor(0.1f);
  EXPECT_FALSE(src->isPlaying()) << "played from 0.3 s, so 0.2 s were left";
  // A time beyond the clip is clamped to its length.
  src->SetTime(5.0f);
  EXPECT_FLOAT_EQ(src->time(), 0.5f);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsThenPlays) {
  src->SetClip(shortClip);
  src->PlayDelayed(0.5f);
  // The wait already counts as playing, but the log entry is only written when the sound starts.
  // It starts at 0.5 s and ends at 1.0 s, before the last check at 1.05 s.
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(AudioPlayLog::Count("t_short"), 0);
  RunFor(0.55f);
  EXPECT_EQ(AudioPlayLog::Count("t_short"), 1);
  EXPECT_TRUE(src->isPlaying());
  RunFor(0.5f);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
  auto* other = GameObject::Create("Menu")->AddComponent<AudioSource>();
  other->ignoreListenerPause = true;
  other->SetClip(oneSecond);
  src->SetClip(oneSecond);
  src->Play();
  other->Play();
  AudioListener::SetPause(true);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(src->time(), 0.0f);
  EXPECT_NEAR(other->time(), 0.5f, 1e-3f);
  AudioListener::SetPause(false);
  // The held source plays its first half second now, while the other one completes its full second
  // and stops.
  RunFor(0.5f);
  EXPECT_NEAR(src->time(), 0.5f, 1e-3f);
  EXPECT_FALSE(other->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourcesStopAndRefuseToPlay) {
  src->SetClip(oneSecond);
  src->Play();
  RunFor(0.2f);
  go->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  LogCapture logs;
  src->Play();
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(logs.Count("disabled"), 1);
  // Set while the object is inactive, so that the later activation is what starts the clip.
  src->playOnAwake = true;
  go->SetActive(true);
  EXPECT_TRUE(src->isPlaying()) << "play on awake starts it when it is enabled again";
}

TEST_F(AudioSourceTest, WhatPlayedIsRecorded) {
  auto mixer = AudioMixer::Default();
  src->outputAudioMixerGroup = mixer->FindGroup("SE");
  src->SetClip(oneSecond);
  // Moves the clock before the first start, so the recorded time of 0.5 cannot be mistaken for a
  // default of 0.
  RunFor(0.5f);
  src->Play();
  src->PlayOneShot(shortClip, 0.5f);
  const auto& e = AudioPlayLog::entries();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].clip, "t_one_second");
  EXPECT_EQ(e[0].folder, "sound_se");
  EXPECT_EQ(e[0].source, "Speaker");
  EXPECT_EQ(e[0].group, "SE");
  EXPECT_NEAR(e[0].time, 0.5, 1e-3);
  EXPECT_FALSE(e[0].oneShot);
  EXPECT_FLOAT_EQ(e[0].volume, 1.0f);
  EXPECT_TRUE(e[1].oneShot);
  EXPECT_FLOAT_EQ(e[1].volume, 0.5f);
  EXPECT_EQ(AudioPlayLog::totalCount(), 2u);
  src->Pause();
  src->Play();  // resuming is not a new start
  EXPECT_EQ(AudioPlayLog::totalCount(), 2u);
}

TEST_F(AudioSourceTest, PlayClipAtPointCleansUpAfterItself) {
  AudioSource* s = AudioSource::PlayClipAtPoint(shortClip, Vector3(1, 2, 3), 0.4f);
  ASSERT_NE(s, nullptr);
  // The object removes itself after the clip, which leaves s dangling; the handle can still be
  // asked whether the object exists.
  Handle<GameObject> h(s->gameObject());
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
  EXPECT_FLOAT_EQ(s->transform()->position().y, 2.0f);
  RunFor(0.6f);
  EXPECT_FALSE(h);
  EXPECT_EQ(AudioPlayLog::Count("t_short"), 1);
}

TEST_F(AudioSourceTest, CloneCopiesSettingsButIsNotPlaying) {
  src->SetClip(oneSecond);
  src->volume = 0.3f;
  src->loop = true;
  // With play on awake off, the copy has no reason of its own to start, so a playing copy could
  // only come from copied playback state. The copy must still register with the audio system,
  // making two sources.
  src->playOnAwake = false;
  src->Play();
  GameObject* copy = Instantiate(go);
  auto* c = copy->GetComponent<AudioSource>();
  EXPECT_EQ(c->clip(), oneSecond);
  EXPECT_FLOAT_EQ(c->volume, 0.3f);
  EXPECT_TRUE(c->loop);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(AudioSystem::Get().sources().size(), 2u);
}

}  // namespace
