#pragma once
// Moves every playing source on by the frame's real time, after LateUpdate.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Systems.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem final : public EngineSystem {
 public:
  static AudioSystem& Get();

  int order() const override { return 200; }
  void PostLateUpdate() override;
  void OnReset() override;

  void Add(AudioSource* s);
  void Remove(AudioSource* s);
  // Enabled sources on active objects, in the order they were enabled.
  std::vector<AudioSource*> sources() const;

  // A warning logged only the first time `key` comes up (until the engine is reset).
  static void WarnOnce(const std::string& key, const std::string& message);

 private:
  friend class AudioListener;
  AudioSystem() = default;
  void Compact();

  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::unordered_set<std::string> warned_;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
  int running_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
