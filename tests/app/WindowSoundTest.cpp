// The window's audio device plays the game's clips (SDL's dummy driver in CI
// still runs the mixing callback): what a source plays is heard at the
// mixer's volume, a one-shot plays once, a muted group is silent.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/window/AudioOut.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "tests/support/Support.h"

using namespace engine;

namespace {

class WindowSoundTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    EngineTest::SetUp();
    if (!out_.Open()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    GameObject* go = GameObject::Create("Speaker");
    go->AddComponent<AudioListener>();
    source_ = go->AddComponent<AudioSource>();
    source_->outputAudioMixerGroup = AudioMixer::Default()->FindGroup("SE");
  }
  void TearDown() override {
    out_.Close();
    EngineTest::TearDown();
  }
  // The loudest buffer mixed over `seconds` of frames.
  float Listen(float seconds) {
    float peak = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      Step(1, 1.0f / 60.0f);
      out_.Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
      peak = std::max(peak, out_.lastPeak());
    }
    EXPECT_GT(out_.buffersMixed(), 0u) << "the device is running";
    return peak;
  }

  app::AudioOut out_;
  AudioSource* source_ = nullptr;
};

TEST_F(WindowSoundTest, PlayingClipsAreHeardThroughTheMixerVolumes) {
  EXPECT_LT(Listen(0.2f), 1e-4f) << "silence before anything plays";
  source_->SetClip(AudioClip::Find("chime_longs"));
  source_->Play();
  const float full = Listen(0.6f);
  EXPECT_GT(full, 0.1f) << "the chime is heard";
  AudioMixer::Default()->SetFloat("SEVolume", -12.0f);  // a quarter
  Listen(0.1f);
  const float quarter = Listen(0.5f);
  EXPECT_LT(quarter, full * 0.6f) << "a quarter of the volume";
  EXPECT_GT(quarter, 0.005f);
  AudioMixer::Default()->SetFloat("SEVolume", AudioMixer::VolumeToDecibels(0.0f));
  Listen(0.1f);
  EXPECT_LT(Listen(0.3f), 1e-4f) << "a muted group is silent";
  AudioMixer::Default()->SetFloat("SEVolume", 0.0f);
  source_->Stop();
  Listen(0.1f);
  EXPECT_LT(Listen(0.2f), 1e-4f) << "stopped";
}

TEST_F(WindowSoundTest, OneShotsPlayOnceToTheirEnd) {
  Listen(0.1f);
  source_->PlayOneShot(AudioClip::Find("hit1"));
  EXPECT_GT(Listen(0.3f), 0.1f) << "the hit is heard";
  Listen(0.3f);
  EXPECT_LT(Listen(0.3f), 1e-4f) << "and over after its 0.4 s";
}

}  // namespace
