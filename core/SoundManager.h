#pragma once
// Music, sound effects and voices by clip name. Effects and voices queue and
// start at most one of each per frame; music plays on one looping source.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace game {

struct SoundVolume {
  float bgm = 0.7f;
  float se = 1.0f;
  float voice = 1.0f;
  bool mute = false;
  void Reset() { *this = SoundVolume{}; }
};

class SoundManager : public engine::Behaviour {
 public:
  static constexpr int kSeSources = 8;
  static constexpr int kVoiceSources = 8;

  static engine::Handle<SoundManager> Instance;

  SoundVolume volume;
  std::shared_ptr<engine::AudioMixer> m_AudioMixer;
  std::vector<std::shared_ptr<engine::AudioClip>> bgmClips, seClips, voiceClips;
  std::map<std::string, int> bgmIndexes, seIndexes, voiceIndexes;
  engine::Handle<engine::AudioSource> bgmSource;
  std::vector<engine::Handle<engine::AudioSource>> seSources;
  std::vector<engine::Handle<engine::AudioSource>> voiceSources;
  std::deque<int> seRequestQueue, voiceRequestQueue;

  void Awake() override;
  void Start() override;
  void Update() override;

  void PlayBgm(const std::string& name);
  void PlayBgm(int index);
  void StopBgm();
  void PauseBgm(const std::string& name);
  void PauseBgm(int index);
  void ResumeBgm(const std::string& name);
  void ResumeBgm(int index);
  void PlaySe(const std::string& name);
  void PlaySe(int index);
  void PlayVoice(const std::string& name);
  void PlayVoice(int index);
  void PlaySeLoop(const std::string& name);
  void PlaySeLoop(int index);
  void StopSe();
  void StopVoice();
  void ClearAllSeRequest() { seRequestQueue.clear(); }
  void ClearAllVoiceRequest() { voiceRequestQueue.clear(); }
  int GetSeIndex(const std::string& name);
  int GetVoiceIndex(const std::string& name);
  int GetBgmIndex(const std::string& name);

  void SaveVolumeAll() const;
  void SaveVolumeBgm() const;
  void SaveVolumeSE() const;
  void SaveVolumeVoice() const;
  void LoadVolumeAll();
  void LoadVolumeBgm();
  void LoadVolumeSE();
  void LoadVolumeVoice();
  void DebugLogStart() { debugLog_ = true; }

  // Writes the three volumes to the mixer (linear -80 dB at 0 to 0 dB at 1);
  // the volume sliders and the first frame do this.
  void ApplyMixer();
  void SetBgmVolume(float v);
  void SetSeVolume(float v);
  void SetVoiceVolume(float v);
  // Rebuilds the name maps after the clip arrays change.
  void BuildIndexes();

  static void RegisterMethods(engine::MethodTable& m);

 private:
  int IndexOf(std::map<std::string, int>& map, const std::string& name, const char* kind);
  void PlayQueued(std::deque<int>& queue, std::vector<engine::Handle<engine::AudioSource>>& sources,
                  const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
  bool debugLog_ = false;
  std::set<std::string> unknownLogged_;
};

// Writes decibel values unchanged to the mixer (a settings helper).
class Volume : public engine::Behaviour {
 public:
  std::shared_ptr<engine::AudioMixer> mixer;
  void ChangeBGMVolume(float db);
  void ChangeSEVolume(float db);
  void ChangeVoiceVolume(float db);
};

}  // namespace game
