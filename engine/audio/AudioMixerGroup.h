#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// A bus of a mixer that sources play into; its volume in decibels chains
// through its parents up to the master group. Sources may hold a group past
// its mixer (a mixer replaced by name): the group keeps its parents alive and
// then reads its mixer as null.
class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer* mixer, std::string name, std::shared_ptr<AudioMixerGroup> parent)
      : name(std::move(name)), mixer_(mixer), parent_(std::move(parent)) {}

  std::string name;
  AudioMixer* audioMixer() const { return mixer_; }
  AudioMixerGroup* parent() const { return parent_.get(); }

  float volumeDecibels() const { return volumeDb_; }
  // Linear gain of this group and every parent (0 at -80 dB or below).
  float gain() const;

 private:
  friend class AudioMixer;
  AudioMixer* mixer_;  // cleared when the mixer goes
  std::shared_ptr<AudioMixerGroup> parent_;
  float volumeDb_ = 0;
};

}  // namespace engine
