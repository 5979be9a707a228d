/*
 * Drives a SoundManager through play, pause, mute and volume calls and checks its sources, its
 * mixer and the saved volumes. Effect requests wait in a queue, from which each frame takes one
 * and gives it to a free source, so a test must call Step before it looks for a playing effect.
 * Most tests use long made-up clips, which keep sources busy for as long as the test runs.
 */
#include <gtest/gtest.h>

#include "core/SoundManager.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/Support.h"

using game::SoundManager;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class SoundTest : public EngineTest {
 protected:
  SoundManager* Make() {
    auto* sm = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    // Long test clips so sources stay busy.
    sm->seClips.clear();
    for (int i = 0; i < 10; ++i) sm->seClips.push_back(engine::AudioClip::Create("se" + std::to_string(i), 5.0f));
    sm->voiceClips = {engine::AudioClip::Create("v0", 5.0f)};
    sm->bgmClips = {engine::AudioClip::Create("m0", 60.0f), engine::AudioClip::Create("m1", 60.0f)};
    // Clips are looked up by name through indexes, which must be built again once the lists have
    // been replaced.
    sm->BuildIndexes();
    return sm;
  }
  int Playing(const std::vector<engine::Handle<engine::AudioSource>>& v) {
    int n = 0;
    for (auto& h : v) n += h->isPlaying();
    return n;
  }
};

}  // namespace

TEST_F(SoundTest, EffectsStartOnePerFrameAndDropWhenAllBusy) {
  SoundManager* sm = Make();
  ASSERT_EQ(sm->seSources.size(), 8u);
  ASSERT_EQ(sm->voiceSources.size(), 8u);
  // Nine different effects for eight sources, so the last one has nowhere to go. It is dropped
  // rather than kept until a source is free.
  for (int i = 0; i < 9; ++i) sm->PlaySe("se" + std::to_string(i));
  sm->PlaySe("se0");  // already waiting: not queued twice
  EXPECT_EQ(sm->seRequestQueue.size(), 9u);
  Step(1);
  EXPECT_EQ(Playing(sm->seSources), 1);
  Step(7);
  EXPECT_EQ(Playing(sm->seSources), 8);
  Step(1);  // the ninth finds every source busy
  EXPECT_EQ(Playing(sm->seSources), 8);
  EXPECT_TRUE(sm->seRequestQueue.empty());
}

TEST_F(SoundTest, MusicKeepsItsClipAndStaysPaused) {
  SoundManager* sm = Make();
  sm->PlayBgm("m0");
  Step(1);
  EXPECT_TRUE(sm->bgmSource->isPlaying());
  EXPECT_TRUE(sm->bgmSource->loop);
  sm->PauseBgm("m1");  // not the current clip: nothing
  EXPECT_TRUE(sm->bgmSource->isPlaying());
  sm->PauseBgm("m0");
  sm->PlayBgm("m0");  // same clip: left alone, still paused
  Step(2);
  EXPECT_FALSE(sm->bgmSource->isPlaying());
  sm->ResumeBgm("m0");
  Step(1);
  EXPECT_TRUE(sm->bgmSource->isPlaying());
  sm->PlayBgm("m1");
  // The clip is swapped within the call, before any frame runs.
  EXPECT_EQ(sm->bgmSource->clip()->name, "m1");
  sm->StopBgm();
  EXPECT_EQ(sm->bgmSource->clip(), nullptr);
}

TEST_F(SoundTest, MuteSparesVoicesAndVolumesReachSourcesAndMixer) {
  SoundManager* sm = Make();
  Step(1);  // first frame writes the mixer
  float db = 0;
  ASSERT_TRUE(sm->m_AudioMixer->GetFloat("BGMVolume", db));
  // The mixer value runs in a straight line from -80 at volume 0 to 0 at volume 1. The default
  // music volume of 0.7 gives -24.
  EXPECT_NEAR(db, -80.0f + 80.0f * 0.7f, 1e-3);
  sm->volume.mute = true;
  sm->volume.se = 0.5f;
  Step(1);
  EXPECT_TRUE(sm->bgmSource->mute);
  EXPECT_TRUE(sm->seSources[0]->mute);
  EXPECT_FALSE(sm->voiceSources[0]->mute);
  EXPECT_FLOAT_EQ(sm->seSources[3]->volume, 0.5f);
  // This setter writes to the mixer at once, so no Step is needed: -80 + 80 * 0.25 = -60.
  sm->SetVoiceVolume(0.25f);
  ASSERT_TRUE(sm->m_AudioMixer->GetFloat("VoiceVolume", db));
  EXPECT_NEAR(db, -60.0f, 1e-3);
}

TEST_F(SoundTest, VolumesSavedAndLoadedAndUnknownClipLoggedOnce) {
  SoundManager* sm = Make();
  sm->volume.bgm = 0.2f;
  sm->SaveVolumeAll();
  // Back to the defaults, so the 0.2 seen after loading can only come from the store.
  sm->volume.Reset();
  sm->LoadVolumeAll();
  EXPECT_FLOAT_EQ(sm->volume.bgm, 0.2f);
  EXPECT_FLOAT_EQ(sm->volume.se, 1.0f);
  LogCapture log;
  sm->PlaySe("no_such_clip");
  sm->PlaySe("no_such_clip");
  EXPECT_EQ(log.Count("no_such_clip"), 1);
  EXPECT_TRUE(sm->seRequestQueue.empty());
}

TEST_F(SoundTest, StoredVolumesOutsideTheSlidersAreClampedOrKept) {
  SoundManager* sm = Make();
  auto& store = engine::SaveStore::Default();
  // Volumes run from 0 to 1. A number outside is moved to the nearer end and logged: 3 becomes 1
  // and -2 becomes 0.
  store.Save("VolumeBGM", 3.0f);
  store.Save("VolumeSE", -2.0f);
  store.Save("VolumeVoice", "loud");
  LogCapture log;
  sm->LoadVolumeAll();
  EXPECT_FLOAT_EQ(sm->volume.bgm, 1.0f);
  EXPECT_FLOAT_EQ(sm->volume.se, 0.0f);
  EXPECT_FLOAT_EQ(sm->volume.voice, 1.0f);  // another type: the default stays
  EXPECT_TRUE(log.Contains("VolumeBGM"));
  EXPECT_TRUE(log.Contains("VolumeSE"));
}

TEST_F(SoundTest, SecondManagerRemovesItself) {
  SoundManager* first = Make();
  // A handle turns false once its component is destroyed, so it can be tested after the Step; a
  // plain pointer would dangle.
  engine::Handle<SoundManager> second(engine::GameObject::Create("Other")->AddComponent<SoundManager>());
  Step(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundManager::Instance.get(), first);
}

TEST_F(SoundTest, ShippedClipTablesLoad) {
  // Made without Make, which would replace the shipped clip lists with test clips.
  SoundManager* sm = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  EXPECT_GE(sm->GetBgmIndex("audiostock_95964s"), 0);
  EXPECT_GE(sm->GetSeIndex("chime_longs"), 0);
}
