#pragma once
// Sound out through SDL. Every frame the playing sources are turned into
// voices with the gain the player would hear (source volume x mixer group x
// listener). The game's clips come without sound data, so each voice mixes
// silence: the device plays, nothing audible comes out, and nothing is faked.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace app {

struct AudioVoice {
  std::string clip;
  float gain = 0;
  bool loop = false;
};

class AudioOut {
 public:
  AudioOut() = default;
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;
  ~AudioOut();

  // False (logged) when there is no audio device; the game goes on without one.
  bool Open();
  void Close();
  bool isOpen() const { return device_ != 0; }
  const std::string& driver() const { return driver_; }

  // Takes this frame's playing sources.
  void Update();
  std::vector<AudioVoice> voices() const;
  // Buffers the device has asked for (it is running).
  unsigned long long buffersMixed() const { return buffers_.load(); }

 private:
  static void Callback(void* self, unsigned char* stream, int bytes);
  void Mix(float* out, int frames);

  unsigned device_ = 0;
  int channels_ = 2;
  bool audioInit_ = false;
  std::string driver_;
  mutable std::mutex mutex_;
  std::vector<AudioVoice> voices_;
  std::atomic<unsigned long long> buffers_{0};
};

}  // namespace app
