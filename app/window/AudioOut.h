#pragma once
// Sound out through SDL. Every frame the playing sources become voices with
// the gain the player hears (source volume x mixer group x listener): a
// source's clip plays on from the source's own time (and follows it when it
// jumps), a one-shot from its start to its end. The device's callback mixes
// the voices' samples (each clip's WAV, read on first play; a clip shorter
// than its length repeats over it) into the output.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
struct AudioData;
}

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

  // Takes this frame's playing sources and new one-shots.
  void Update();
  std::vector<AudioVoice> voices() const;
  // Buffers the device has asked for (it is running).
  unsigned long long buffersMixed() const { return buffers_.load(); }
  // The loudest sample of the last mixed buffer (0 silence, 1 full scale).
  float lastPeak() const { return peak_.load(); }

 private:
  struct Voice {
    std::string clip;
    std::shared_ptr<const engine::AudioData> data;
    double pos = 0;      // seconds into the clip
    double length = 0;   // the clip's length (the table's), seconds
    double pitch = 1;
    float gain = 0;
    bool loop = false;
    bool oneShot = false;
    bool done = false;
  };
  static void Callback(void* self, unsigned char* stream, int bytes);
  void Mix(float* out, int frames);

  unsigned device_ = 0;
  int channels_ = 2;
  int rate_ = 48000;
  bool audioInit_ = false;
  std::string driver_;
  mutable std::mutex mutex_;
  std::vector<AudioVoice> voices_;
  std::map<const void*, Voice> sourceVoices_;  // the clip a source plays, by source
  std::vector<Voice> oneShots_;
  uint64_t logSeen_ = 0;
  bool logStarted_ = false;
  std::atomic<unsigned long long> buffers_{0};
  std::atomic<float> peak_{0};
};

}  // namespace app
