/*
 * Plays music, effects and voices from clips that Awake loads from the sound folders, through a
 * fixed pool of audio sources. A request by name becomes a position in a clip array through an
 * index map. Music acts on its source at once, while effects and voices wait in a queue that
 * Update drains by one entry per frame. Volumes live in one shared struct: Update copies them to
 * the sources, the setters and ApplyMixer send them to the mixer, and the save store keeps them
 * between runs.
 */
#include "core/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/storage/SaveStore.h"

namespace game {

engine::Handle<SoundManager> SoundManager::Instance;

void SoundManager::RegisterMethods(engine::MethodTable& m) {
  // The methods are overloaded by name and by index, so each cast picks the overload that takes a
  // string.
  m.Add("PlaySe", static_cast<void (SoundManager::*)(const std::string&)>(&SoundManager::PlaySe));
  m.Add("PlayVoice", static_cast<void (SoundManager::*)(const std::string&)>(&SoundManager::PlayVoice));
  m.Add("PlayBgm", static_cast<void (SoundManager::*)(const std::string&)>(&SoundManager::PlayBgm));
}

void SoundManager::Awake() {
  // A duplicate leaves before adding anything; otherwise its object would gain a second set of 17
  // sources (1 music, 8 effects, 8 voices).
  if (!engine::ClaimInstance(this, Instance, engine::Claim::KeepFirst, "SoundManager")) return;
  if (!m_AudioMixer) m_AudioMixer = engine::AudioMixer::Default();
  // Without a mixer the lookup yields null, and the sources are created with no output group.
  auto group = [this](const char* name) { return m_AudioMixer ? m_AudioMixer->FindGroup(name) : nullptr; };
  auto* go = gameObject();
  auto* bgm = go->AddComponent<engine::AudioSource>();
  bgm->playOnAwake = false;
  bgm->loop = true;
  bgm->outputAudioMixerGroup = group("BGM");
  bgmSource = bgm;
  seSources.clear();
  voiceSources.clear();
  for (int i = 0; i < kSeSources; ++i) {
    auto* s = go->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->outputAudioMixerGroup = group("SE");
    seSources.emplace_back(s);
  }
  for (int i = 0; i < kVoiceSources; ++i) {
    auto* s = go->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->outputAudioMixerGroup = group("Voice");
    voiceSources.emplace_back(s);
  }
  seClips = engine::AudioClip::LoadAll("sound_se");
  voiceClips = engine::AudioClip::LoadAll("sound_voice");
  bgmClips = engine::AudioClip::LoadAll("sound_bgm");
  // Must follow the three loads, because the maps store positions in those arrays.
  BuildIndexes();
}

void SoundManager::BuildIndexes() {
  auto build = [](const std::vector<std::shared_ptr<engine::AudioClip>>& clips, std::map<std::string, int>& map) {
    map.clear();
    // A null clip gets no name but still takes up its position. For example, the clips a, null, b,
    // a give b = 2 and a = 3.
    for (size_t i = 0; i < clips.size(); ++i)
      if (clips[i]) map[clips[i]->name] = static_cast<int>(i);  // a later clip of a name wins
  };
  build(bgmClips, bgmIndexes);
  build(seClips, seIndexes);
  build(voiceClips, voiceIndexes);
}

// Awake has chosen the mixer by now, so volumes loaded before this point reach it here.
void SoundManager::Start() { ApplyMixer(); }

void SoundManager::ApplyMixer() {
  if (!m_AudioMixer) return;
  m_AudioMixer->SetFloat("BGMVolume", engine::AudioMixer::VolumeToDecibels(volume.bgm));
  m_AudioMixer->SetFloat("SEVolume", engine::AudioMixer::VolumeToDecibels(volume.se));
  m_AudioMixer->SetFloat("VoiceVolume", engine::AudioMixer::VolumeToDecibels(volume.voice));
}

void SoundManager::SetBgmVolume(float v) {
  // The clamped value is what gets kept and later saved: 1.3 becomes 1 and -0.2 becomes 0. Saving
  // is a separate call.
  volume.bgm = std::clamp(v, 0.0f, 1.0f);
  if (m_AudioMixer) m_AudioMixer->SetFloat("BGMVolume", engine::AudioMixer::VolumeToDecibels(volume.bgm));
}
void SoundManager::SetSeVolume(float v) {
  volume.se = std::clamp(v, 0.0f, 1.0f);
  if (m_AudioMixer) m_AudioMixer->SetFloat("SEVolume", engine::AudioMixer::VolumeToDecibels(volume.se));
}
void SoundManager::SetVoiceVolume(float v) {
  volume.voice = std::clamp(v, 0.0f, 1.0f);
  if (m_AudioMixer) m_AudioMixer->SetFloat("VoiceVolume", engine::AudioMixer::VolumeToDecibels(volume.voice));
}

// Volumes and mute are copied every frame, so a direct change to the volume struct reaches the
// sources at the next Update without a setter.
void SoundManager::Update() {
  if (auto* b = bgmSource.get()) {
    b->mute = volume.mute;
    b->volume = volume.bgm;
  }
  for (auto& h : seSources) {
    if (auto* s = h.get()) {
      s->mute = volume.mute;
      s->volume = volume.se;
    }
  }
  for (auto& h : voiceSources) {
    if (auto* s = h.get()) s->volume = volume.voice;  // voices are never muted
  }
  PlayQueued(seRequestQueue, seSources, seClips);
  PlayQueued(voiceRequestQueue, voiceSources, voiceClips);
}

void SoundManager::PlayQueued(std::deque<int>& queue, std::vector<engine::Handle<engine::AudioSource>>& sources,
                              const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  if (queue.empty()) return;
  int index = queue.front();
  // Removed before the range check, so a bad index costs one frame and cannot block the requests
  // behind it. Three queued effects therefore start over three frames.
  queue.pop_front();
  if (index < 0 || index >= static_cast<int>(clips.size())) return;
  for (auto& h : sources) {
    engine::AudioSource* s = h.get();
    // Passes over a source that was destroyed or is still sounding; the first idle one takes the
    // clip.
    if (!s || s->isPlaying()) continue;
    s->SetClip(clips[static_cast<size_t>(index)]);
    s->Play();
    if (debugLog_) engine::Debug::Log("sound: " + clips[static_cast<size_t>(index)]->name);
    return;
  }
  // Every source busy: the request is dropped.
}

int SoundManager::IndexOf(std::map<std::string, int>& map, const std::string& name, const char* kind) {
  auto it = map.find(name);
  if (it != map.end()) return it->second;
  // The set remembers kind and name together, so a name requested every frame warns once, while
  // the same name missing as both effect and music warns once for each.
  if (unknownLogged_.insert(std::string(kind) + "/" + name).second)
    engine::Debug::LogWarning(std::string("SoundManager: no ") + kind + " clip named \"" + name + "\"");
  return -1;
}

int SoundManager::GetSeIndex(const std::string& name) { return IndexOf(seIndexes, name, "sound effect"); }
int SoundManager::GetVoiceIndex(const std::string& name) { return IndexOf(voiceIndexes, name, "voice"); }
int SoundManager::GetBgmIndex(const std::string& name) { return IndexOf(bgmIndexes, name, "music"); }

void SoundManager::PlayBgm(const std::string& name) {
  int i = GetBgmIndex(name);
  // An unknown name gives -1 and leaves the current music playing.
  if (i >= 0) PlayBgm(i);
}

void SoundManager::PlayBgm(int index) {
  engine::AudioSource* b = bgmSource.get();
  if (!b || index < 0 || index >= static_cast<int>(bgmClips.size())) return;
  const auto& clip = bgmClips[static_cast<size_t>(index)];
  if (b->clip() == clip) return;  // already set: not restarted, also when paused
  b->Stop();
  b->SetClip(clip);
  b->Play();
}

void SoundManager::StopBgm() {
  if (auto* b = bgmSource.get()) {
    b->Stop();
    // Dropping the clip lets PlayBgm start the same track again; with the clip still set it would
    // return early.
    b->SetClip(nullptr);
  }
}

void SoundManager::PauseBgm(const std::string& name) {
  int i = GetBgmIndex(name);
  if (i >= 0) PauseBgm(i);
}
void SoundManager::PauseBgm(int index) {
  auto* b = bgmSource.get();
  // Acts only when the named track is the one on the source, so a late pause for a replaced track
  // does not silence its successor.
  if (b && index >= 0 && index < static_cast<int>(bgmClips.size()) && b->clip() == bgmClips[static_cast<size_t>(index)])
    b->Pause();
}
void SoundManager::ResumeBgm(const std::string& name) {
  int i = GetBgmIndex(name);
  if (i >= 0) ResumeBgm(i);
}
// The way to continue a paused track, since PlayBgm does nothing while that clip is still set.
void SoundManager::ResumeBgm(int index) {
  auto* b = bgmSource.get();
  if (b && index >= 0 && index < static_cast<int>(bgmClips.size()) && b->clip() == bgmClips[static_cast<size_t>(index)])
    b->Play();
}

void SoundManager::PlaySe(const std::string& name) {
  int i = GetSeIndex(name);
  if (i >= 0) PlaySe(i);
}
void SoundManager::PlaySe(int index) {
  // An index already waiting is not queued twice: three calls within one frame sound once. After
  // Update has taken it out, it can be queued again.
  if (std::find(seRequestQueue.begin(), seRequestQueue.end(), index) == seRequestQueue.end())
    seRequestQueue.push_back(index);
}
void SoundManager::PlayVoice(const std::string& name) {
  int i = GetVoiceIndex(name);
  if (i >= 0) PlayVoice(i);
}
void SoundManager::PlayVoice(int index) {
  if (std::find(voiceRequestQueue.begin(), voiceRequestQueue.end(), index) == voiceRequestQueue.end())
    voiceRequestQueue.push_back(index);
}

void SoundManager::PlaySeLoop(const std::string& name) {
  int i = GetSeIndex(name);
  if (i >= 0) PlaySeLoop(i);
}
// Skips the queue and starts at once. The loop occupies one of the eight effect sources until
// StopSe; when none is idle nothing starts.
void SoundManager::PlaySeLoop(int index) {
  if (index < 0 || index >= static_cast<int>(seClips.size())) return;
  for (auto& h : seSources) {
    engine::AudioSource* s = h.get();
    if (!s || s->isPlaying()) continue;
    s->SetClip(seClips[static_cast<size_t>(index)]);
    s->loop = true;
    s->Play();
    return;
  }
}

void SoundManager::StopSe() {
  seRequestQueue.clear();
  for (auto& h : seSources) {
    if (auto* s = h.get()) {
      // The source returns to the shared pool, so the flag must be cleared or the next ordinary
      // effect on it would repeat.
      s->loop = false;
      s->Stop();
      s->SetClip(nullptr);
    }
  }
}

void SoundManager::StopVoice() {
  voiceRequestQueue.clear();
  for (auto& h : voiceSources) {
    if (auto* s = h.get()) {
      s->Stop();
      s->SetClip(nullptr);
    }
  }
}

// Stores the three levels only; mute is not saved.
void SoundManager::SaveVolumeAll() const {
  SaveVolumeBgm();
  SaveVolumeSE();
  SaveVolumeVoice();
}
void SoundManager::SaveVolumeBgm() const { engine::SaveStore::Default().Save("VolumeBGM", volume.bgm); }
void SoundManager::SaveVolumeSE() const { engine::SaveStore::Default().Save("VolumeSE", volume.se); }
void SoundManager::SaveVolumeVoice() const { engine::SaveStore::Default().Save("VolumeVoice", volume.voice); }

// Fills the volume struct only. The sources follow at the next Update, but the mixer needs
// ApplyMixer or a setter to learn the loaded values.
void SoundManager::LoadVolumeAll() {
  LoadVolumeBgm();
  LoadVolumeSE();
  LoadVolumeVoice();
}

namespace {

// A stored volume within 0..1, as the sliders set it; a missing or unusable one
// leaves the volume as it is.
void LoadVolume(const char* key, float& volume) {
  auto& s = engine::SaveStore::Default();
  if (!s.KeyExists(key)) return;
  const float v = s.Load<float>(key, volume);
  // Has to come before the clamp: NaN compares false with both bounds and would pass through it.
  if (!std::isfinite(v)) {
    engine::Debug::LogWarning(std::string("SoundManager: ") + key + " is not a number; kept");
    return;
  }
  if (v < 0 || v > 1) engine::Debug::LogWarning(std::string("SoundManager: ") + key + " out of 0..1; clamped");
  volume = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void SoundManager::LoadVolumeBgm() { LoadVolume("VolumeBGM", volume.bgm); }
void SoundManager::LoadVolumeSE() { LoadVolume("VolumeSE", volume.se); }
void SoundManager::LoadVolumeVoice() { LoadVolume("VolumeVoice", volume.voice); }

// Takes decibels, not the 0 to 1 scale, and leaves SoundManager's stored volume alone, so a later
// ApplyMixer on the same mixer replaces the value.
void Volume::ChangeBGMVolume(float db) {
  if (mixer) mixer->SetFloat("BGMVolume", db);
}
void Volume::ChangeSEVolume(float db) {
  if (mixer) mixer->SetFloat("SEVolume", db);
}
void Volume::ChangeVoiceVolume(float db) {
  if (mixer) mixer->SetFloat("VoiceVolume", db);
}

}  // namespace game
