/*
 * Turns a clip's folder and name into mono 16-bit samples. Load builds the path, reads the whole
 * file into memory and hands the bytes to ParseWav, which walks the RIFF chunks until it has a
 * format and then samples. ParseWav reports failure through its error string; Load turns that, or
 * a file that won't open, into one warning per path and a null result.
 */
#include "engine/audio/AudioData.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Builds a little-endian value byte by byte, so host byte order and alignment don't matter. The
// uint8_t casts stop a byte such as 0x80 from being sign-extended over the others. The caller must
// have checked that four bytes exist at `at`.
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

}  // namespace

std::shared_ptr<const AudioData> AudioData::ParseWav(const std::string& b, std::string& error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF WAVE file";
    return nullptr;
  }
  int channels = 0, bits = 0, rate = 0;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const uint32_t size = U32(b, at + 4);
    const size_t body = at + 8;
    // Subtracting avoids the overflow that body + size could have; the loop condition ensures body
    // <= b.size().
    if (size > b.size() - body) {
      error = "chunk \"" + id + "\" runs past the end of the file";
      return nullptr;
    }
    if (id == "fmt ") {
      if (size < 16) {
        error = "a short format chunk";
        return nullptr;
      }
      if (U16(b, body) != 1) {
        error = "not plain PCM (format " + std::to_string(U16(b, body)) + ")";
        return nullptr;
      }
      channels = U16(b, body + 2);
      rate = static_cast<int>(U32(b, body + 4));
      bits = U16(b, body + 14);
      // Besides limiting the formats, this makes the frame size 1 to 4 bytes, so the divisions by
      // it below can't be by zero.
      if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate < 8000 || rate > 96000) {
        error = "unsupported format: " + std::to_string(channels) + " channels, " + std::to_string(bits) +
                " bits, " + std::to_string(rate) + " Hz";
        return nullptr;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "samples before the format chunk";
        return nullptr;
      }
      const size_t frame = static_cast<size_t>(channels * bits / 8);
      if (size % frame != 0) {
        error = "the sample data ends inside a frame";
        return nullptr;
      }
      auto d = std::make_shared<AudioData>();
      d->sampleRate = rate;
      const size_t frames = size / frame;
      d->samples.resize(frames);
      for (size_t i = 0; i < frames; ++i) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) {
          const size_t p = body + i * frame + static_cast<size_t>(c * bits / 8);
          // 8-bit samples are unsigned around 128: 255 becomes 127 * 256 = 32512 and 0 becomes
          // -32768. 16-bit ones are already signed.
          sum += bits == 16 ? static_cast<int16_t>(U16(b, p)) : (static_cast<int>(static_cast<uint8_t>(b[p])) - 128) * 256;
        }
        // Averaging keeps stereo within 16 bits: 30000 and 20000 give 25000.
        d->samples[i] = static_cast<int16_t>(sum / channels);
      }
      return d;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  // Reached only without a data chunk, since the first one returns above.
  error = haveFormat ? "no sample data" : "no format chunk";
  return nullptr;
}

std::string AudioData::FilePath(const std::string& folder, const std::string& name) {
  return Resources::DataRoot() + "/audio/" + folder + "/" + name + ".wav";
}

std::shared_ptr<const AudioData> AudioData::Load(const std::string& folder, const std::string& name) {
  const std::string where = "audio/" + folder + "/" + name + ".wav";
  // A folder may be nested, but a name must be a single path part.
  if (folder.empty() || folder.find("..") != std::string::npos || name.find('/') != std::string::npos ||
      name.find("..") != std::string::npos) {
    AudioSystem::WarnOnce("data:" + where, "AudioClip \"" + name + "\": no sound file for a clip outside the data folder");
    return nullptr;
  }
  std::ifstream in(FilePath(folder, name), std::ios::binary);
  if (!in) {
    AudioSystem::WarnOnce("data:" + where, where + ": no sound file; the clip plays silent");
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  auto d = ParseWav(ss.str(), error);
  if (!d) AudioSystem::WarnOnce("data:" + where, where + ": " + error + "; the clip plays silent");
  return d;
}

}  // namespace engine
