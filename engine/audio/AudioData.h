#pragma once
// The samples of a clip, read from data/audio/<folder>/<name>.wav: PCM, 8 or
// 16 bits, mono or stereo (kept mono), any rate from 8 to 96 kHz. Read only
// when the window's audio device first plays the clip: a headless run never
// loads a sample. A file that is not such a WAV is an error naming the file,
// and the clip plays silent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioData {
  int sampleRate = 22050;
  std::vector<int16_t> samples;  // mono
  double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }

  // Parses WAV bytes; null with the reason in `error`.
  static std::shared_ptr<const AudioData> ParseWav(const std::string& bytes, std::string& error);
  // The WAV file of a clip; null (logged once, naming the file) when it is missing or unreadable.
  static std::shared_ptr<const AudioData> Load(const std::string& folder, const std::string& name);
  // The file a clip's samples come from.
  static std::string FilePath(const std::string& folder, const std::string& name);
};

}  // namespace engine
