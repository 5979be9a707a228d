// The sound files: every clip the sound tables name has its WAV, every WAV is
// read, the files are what tools/make_sounds makes, and a bad file is refused
// with its name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "tests/support/Support.h"
#include "tools/sound/SoundData.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class AudioDataTest : public EngineTest {};

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

float Peak(const AudioData& d) {
  int peak = 0;
  for (int16_t s : d.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / 32768.0f;
}

TEST_F(AudioDataTest, EverySoundNameHasAFileAndEveryFileIsRead) {
  LogCapture logs;
  AudioClip::ClearLoaded();
  const std::filesystem::path audio = std::filesystem::path(Resources::DataRoot()) / "audio";
  uintmax_t bytes = 0;
  int clips = 0;
  for (const std::string& folder : AudioClip::StandardFolders()) {
    SCOPED_TRACE(folder);
    std::set<std::string> names;
    for (const auto& clip : AudioClip::LoadAll(folder)) {
      SCOPED_TRACE(clip->name);
      ++clips;
      names.insert(clip->name + ".wav");
      auto d = clip->data();
      ASSERT_NE(d, nullptr);
      EXPECT_GT(Peak(*d), 0.5f) << "audible";
      EXPECT_LE(d->seconds(), clip->length + 0.01) << "no longer than the clip";
      // Effects and voices run their whole length; music is a phrase that repeats.
      if (folder == "sound_bgm") {
        EXPECT_GE(d->seconds(), 8.0);
      } else {
        EXPECT_GE(d->seconds(), std::min(10.0, clip->length - 0.01));
      }
    }
    // Every file in the folder is a clip of its table.
    for (const auto& e : std::filesystem::directory_iterator(audio / folder)) {
      EXPECT_TRUE(names.count(e.path().filename().string())) << e.path().filename() << " is no clip of " << folder;
      bytes += e.file_size();
    }
  }
  EXPECT_EQ(clips, 28);
  EXPECT_LT(bytes, 10u * 1024 * 1024) << "all the sounds under 10 MB";
  for (const auto& l : logs.lines()) ADD_FAILURE() << l;
}

TEST_F(AudioDataTest, ShippedSoundsMatchTheirGenerator) {
  std::map<std::string, std::string> tables;
  for (const std::string& folder : AudioClip::StandardFolders()) tables[folder] = *Resources::LoadText("audio/" + folder);
  const auto made = tools::MakeSounds(tables);
  ASSERT_EQ(made.size(), 28u);
  // Run tools/make_sounds on the data folder after changing the generator or a table.
  for (const tools::SoundFile& f : made) {
    SCOPED_TRACE(f.folder + "/" + f.name);
    const std::string shipped = ReadFile(AudioData::FilePath(f.folder, f.name));
    ASSERT_EQ(shipped.size(), f.bytes.size());
    EXPECT_EQ(shipped.substr(0, 44), f.bytes.substr(0, 44)) << "the header";
    // Samples within one step of rounding (the same maths in another build).
    int worst = 0;
    for (size_t i = 44; i + 1 < shipped.size(); i += 2) {
      auto s = [](const std::string& b, size_t at) {
        return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
      };
      worst = std::max(worst, std::abs(s(shipped, i) - s(f.bytes, i)));
    }
    EXPECT_LE(worst, 1);
  }
}

// What each sound is: a chime rings on, a click and a hit are over at once,
// a voice has a pitch and music fills its phrase.
TEST_F(AudioDataTest, SoundsHaveTheirShapes) {
  auto loudness = [](const AudioData& d, double from, double to) {
    double sum = 0;
    size_t a = static_cast<size_t>(from * d.sampleRate), b = std::min(d.samples.size(), static_cast<size_t>(to * d.sampleRate));
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(d.samples[i]) * d.samples[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) / 32768.0 : 0.0;
  };
  auto chime = AudioClip::Find("chime_longs")->data();
  EXPECT_GT(loudness(*chime, 6.0, 7.0), 0.02) << "the bells still ring late in the chime";
  for (const char* shortOne : {"se_button_enter", "hit1"}) {
    auto d = AudioClip::Find(shortOne)->data();
    EXPECT_GT(loudness(*d, 0.0, 0.05), 10 * loudness(*d, 0.25, 0.4)) << shortOne << " is over at once";
  }
  auto music = AudioClip::Find("audiostock_95964s")->data();
  for (double t = 0; t + 1 < music->seconds(); t += 1.0) EXPECT_GT(loudness(*music, t, t + 1), 0.02) << t;
  // A voice: zero crossings at a speaking pitch (a few hundred a second), not noise.
  auto voice = AudioClip::Find("nekonyaakawaii")->data();
  int crossings = 0;
  for (size_t i = 1; i < voice->samples.size(); ++i) crossings += (voice->samples[i - 1] < 0) != (voice->samples[i] < 0);
  const double perSecond = crossings / voice->seconds();
  EXPECT_GT(perSecond, 300);
  EXPECT_LT(perSecond, 4000);
}

TEST_F(AudioDataTest, BadFilesAreRefusedWithTheirReason) {
  auto wav = [](uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes, bool fmtFirst = true,
                size_t cut = 0) {
    std::string out;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
      out.push_back(static_cast<char>(v & 0xff));
      out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVE";
    auto fmt = [&] {
      out += "fmt ";
      u32(16);
      u16(format);
      u16(channels);
      u32(rate);
      u32(rate * channels * bits / 8);
      u16(static_cast<uint16_t>(channels * bits / 8));
      u16(bits);
    };
    auto data = [&] {
      out += "data";
      u32(dataBytes);
      out += std::string(dataBytes, '\x10');
    };
    if (fmtFirst) {
      fmt();
      data();
    } else {
      data();
      fmt();
    }
    if (cut) out.resize(out.size() - cut);
    return out;
  };
  std::string error;
  auto good = AudioData::ParseWav(wav(1, 2, 22050, 16, 8), error);
  ASSERT_NE(good, nullptr) << error;
  EXPECT_EQ(good->samples.size(), 2u) << "stereo frames kept as mono";
  EXPECT_EQ(good->sampleRate, 22050);
  ASSERT_NE(AudioData::ParseWav(wav(1, 1, 11025, 8, 3), error), nullptr) << error;
  struct Case {
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"not a sound", "not a RIFF WAVE"},
      {wav(3, 1, 22050, 32, 8), "not plain PCM"},
      {wav(1, 1, 22050, 24, 6), "unsupported format"},
      {wav(1, 6, 22050, 16, 12), "unsupported format"},
      {wav(1, 1, 500, 16, 4), "unsupported format"},
      {wav(1, 1, 22050, 16, 8, true, 4), "runs past the end"},
      {wav(1, 2, 22050, 16, 6), "ends inside a frame"},
      {wav(1, 1, 22050, 16, 4, false), "before the format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    error.clear();
    EXPECT_EQ(AudioData::ParseWav(c.bytes, error), nullptr);
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  // A clip without its file plays silent, said once with the file's name.
  LogCapture logs;
  auto missing = AudioClip::Create("no_such_sound", 1.0f, "sound_se");
  EXPECT_EQ(missing->data(), nullptr);
  EXPECT_EQ(missing->data(), nullptr);
  EXPECT_EQ(logs.Count("audio/sound_se/no_such_sound.wav"), 1);
}

}  // namespace
