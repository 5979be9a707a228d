/*
 * Holds named mixers in one registry, each a tree of groups whose decibel levels multiply into a
 * linear gain. Game code reaches a level through an exposed parameter, which maps a name to a
 * group and a default; sources read the result through the group's gain. A group must be added
 * before a parameter can be exposed on it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/AudioSystem.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The registry shares ownership, so a registered mixer lives at least until another of its name
// replaces it.
std::map<std::string, std::shared_ptr<AudioMixer>>& Mixers() {
  static std::map<std::string, std::shared_ptr<AudioMixer>> m;
  return m;
}

}  // namespace

float AudioMixerGroup::gain() const {
  float g = 1.0f;
  // Gains multiply where decibels would add: -20 dB under a parent at -20 dB gives 0.1 * 0.1 =
  // 0.01. One level at -80 dB silences everything below it.
  for (const AudioMixerGroup* p = this; p; p = p->parent_.get()) g *= AudioMixer::DecibelsToGain(p->volumeDb_);
  return g;
}

AudioMixer::AudioMixer(std::string n) : name(std::move(n)) {
  // The root has to exist first, because AddGroup refuses a group whose parent it can't find.
  groups_.push_back(std::make_shared<AudioMixerGroup>(this, "Master", nullptr));
}

AudioMixer::~AudioMixer() {
  // Sources may still hold these groups, so their plain back pointers are cleared before the mixer
  // is gone.
  for (auto& g : groups_) g->mixer_ = nullptr;
}

std::shared_ptr<AudioMixer> AudioMixer::Default() {
  auto& m = Mixers();
  auto it = m.find("Main");
  if (it != m.end()) return it->second;
  // Create also registers the mixer, so the next call takes the early return above.
  auto mixer = Create("Main");
  for (const char* g : {"BGM", "SE", "Voice"}) mixer->AddGroup(g);
  mixer->ExposeParameter("BGMVolume", "BGM");
  mixer->ExposeParameter("SEVolume", "SE");
  mixer->ExposeParameter("VoiceVolume", "Voice");
  return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Find(const std::string& mixerName) {
  // Goes through Default so that asking for "Main" before anything has made it still succeeds.
  if (mixerName == "Main") return Default();
  auto& m = Mixers();
  auto it = m.find(mixerName);
  if (it != m.end()) return it->second;
  AudioSystem::WarnOnce("mixer:" + mixerName, "AudioMixer: no mixer named \"" + mixerName + "\"");
  return nullptr;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& mixerName) {
  auto mixer = std::make_shared<AudioMixer>(mixerName);
  Mixers()[mixerName] = mixer;
  return mixer;
}

// The scale is linear in decibels, not in gain: 0.5 gives -40 dB, which is a gain of 0.01.
float AudioMixer::VolumeToDecibels(float volume) { return Mathf::Lerp(kMinDecibels, 0.0f, volume); }

float AudioMixer::DecibelsToGain(float decibels) {
  // The negated test also sends NaN to silence.
  if (!(decibels > kMinDecibels)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& groupName, const std::string& parentName) {
  // FindGroup returns the first match, so a second group of the same name could not be reached by
  // name.
  if (FindGroup(groupName)) {
    AudioSystem::WarnOnce("group:" + name + ":" + groupName,
                          "AudioMixer \"" + name + "\": group \"" + groupName + "\" already exists");
    return nullptr;
  }
  auto parent = FindGroup(parentName);
  if (!parent) {
    AudioSystem::WarnOnce("groupparent:" + name + ":" + parentName,
                          "AudioMixer \"" + name + "\": no parent group \"" + parentName + "\"");
    return nullptr;
  }
  auto g = std::make_shared<AudioMixerGroup>(this, groupName, parent);
  groups_.push_back(g);
  return g;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& groupName) const {
  for (auto& g : groups_)
    if (g->name == groupName) return g;
  return nullptr;
}

std::string AudioMixer::PathOf(const AudioMixerGroup* g) const {
  std::string path = g->name;
  // Walks upwards and prepends, so "BGM" becomes "Master/BGM".
  for (const AudioMixerGroup* p = g->parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  // This is a plain substring match: "Master/BGM" also finds groups nested under BGM, and an empty
  // subPath finds every group.
  for (auto& g : groups_)
    if (PathOf(g.get()).find(subPath) != std::string::npos) out.push_back(g);
  return out;
}

bool AudioMixer::ExposeParameter(const std::string& parameter, const std::string& groupName, float defaultDecibels) {
  auto g = FindGroup(groupName);
  if (!g || FindExposed(parameter)) {
    AudioSystem::WarnOnce("expose:" + name + ":" + parameter,
                          "AudioMixer \"" + name + "\": cannot expose \"" + parameter + "\" on group \"" + groupName +
                              "\"");
    return false;
  }
  float db = std::clamp(defaultDecibels, kMinDecibels, kMaxDecibels);
  // The raw group pointer stays valid because groups_ owns the group and entries are only ever
  // added to it.
  exposed_.push_back({parameter, g.get(), db});
  g->volumeDb_ = db;
  return true;
}

// The result points into exposed_, so it must not be kept across an ExposeParameter call, which
// may move the entries.
const AudioMixer::Exposed* AudioMixer::FindExposed(const std::string& parameter) const {
  for (auto& e : exposed_)
    if (e.name == parameter) return &e;
  return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  const Exposed* e = FindExposed(parameter);
  if (!e) {
    AudioSystem::WarnOnce("param:" + name + ":" + parameter,
                          "AudioMixer \"" + name + "\": no exposed parameter \"" + parameter + "\"");
    return false;
  }
  // Clamping would not remove NaN, and an infinity would jump to a limit, so both fall back to the
  // default.
  if (!std::isfinite(decibels)) decibels = e->defaultDb;
  e->group->volumeDb_ = std::clamp(decibels, kMinDecibels, kMaxDecibels);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
  const Exposed* e = FindExposed(parameter);
  // An unknown parameter leaves the caller's value untouched and, unlike in SetFloat, logs
  // nothing.
  if (!e) return false;
  decibels = e->group->volumeDb_;
  return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
  const Exposed* e = FindExposed(parameter);
  if (!e) return false;
  e->group->volumeDb_ = e->defaultDb;
  return true;
}

void AudioMixer::ResetParameters() {
  for (auto& e : exposed_) e.group->volumeDb_ = e.defaultDb;
}

void AudioMixer::ResetAllParameters() {
  for (auto& [n, m] : Mixers()) m->ResetParameters();
}

}  // namespace engine
