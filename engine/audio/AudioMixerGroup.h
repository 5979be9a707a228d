#pragma once
#include <string>

namespace engine {

class AudioMixer;

// A bus of a mixer that sources play into; its volume in decibels chains
// through its parents up to the master group.
class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent)
      : name(std::move(name)), mixer_(mixer), parent_(parent) {}

  std::string name;
  AudioMixer* audioMixer() const { return mixer_; }
  AudioMixerGroup* parent() const { return parent_; }

  float volumeDecibels() const { return volumeDb_; }
  // Linear gain of this group and every parent (0 at -80 dB or below).
  float gain() const;

 private:
  friend class AudioMixer;
  AudioMixer* mixer_;
  AudioMixerGroup* parent_;
  float volumeDb_ = 0;
};

}  // namespace engine
