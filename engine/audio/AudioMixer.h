#pragma once
// Mixer groups and their exposed volume parameters in decibels. The default
// mixer "Main" has Master with BGM, SE and Voice under it and exposes
// "BGMVolume", "SEVolume" and "VoiceVolume".
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer {
 public:
  static constexpr float kMinDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;

  explicit AudioMixer(std::string name);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  std::string name;

  // The "Main" mixer, made on first use.
  static std::shared_ptr<AudioMixer> Default();
  // A registered mixer ("Main" is always there); null with one log line when unknown.
  static std::shared_ptr<AudioMixer> Find(const std::string& name);
  // Registers a new mixer with only a "Master" group (replacing one of that name).
  static std::shared_ptr<AudioMixer> Create(const std::string& name);

  // A volume 0..1 as the game writes it to the mixer: linear from -80 dB at 0 to 0 dB at 1.
  static float VolumeToDecibels(float volume);
  // Linear gain of a level in decibels; -80 dB and below is silence.
  static float DecibelsToGain(float decibels);

  // Adds a group under `parentName` ("Master" by default); null when the parent is unknown.
  std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& groupName, const std::string& parentName = "Master");
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& groupName) const;
  // Groups whose path ("Master/BGM") contains `subPath`.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  // Exposes a group's volume under a parameter name.
  bool ExposeParameter(const std::string& parameter, const std::string& groupName, float defaultDecibels = 0);
  // False (with one log line) for an unknown parameter. Values are clamped to -80..20 dB.
  bool SetFloat(const std::string& parameter, float decibels);
  bool GetFloat(const std::string& parameter, float& decibels) const;
  // Back to the parameter's default.
  bool ClearFloat(const std::string& parameter);
  // Every parameter back to its default.
  void ResetParameters();
  // The same for every registered mixer (the engine does this on reset).
  static void ResetAllParameters();

 private:
  struct Exposed {
    std::string name;
    AudioMixerGroup* group;
    float defaultDb;
  };
  const Exposed* FindExposed(const std::string& parameter) const;
  std::string PathOf(const AudioMixerGroup* g) const;

  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::vector<Exposed> exposed_;
};

}  // namespace engine
