#pragma once
// The game's sounds, made from tones, chords and noise envelopes: every clip
// of the sound tables as a small WAV (16-bit mono, 22,050 Hz). Music is a
// phrase of a few bars that repeats over the clip's length; effects and
// voices run their clip's length. tools/make_sounds writes them under
// data/audio/<folder>/; a test checks that the shipped files are what this makes.
#include <map>
#include <string>
#include <vector>

namespace tools {

struct SoundFile {
  std::string folder;  // sound_bgm, sound_se, sound_voice
  std::string name;    // the clip's name (the file is name + ".wav")
  std::string bytes;   // the whole WAV file
};

constexpr int kSoundRate = 22050;

// One file per clip of the tables given by folder (each table's text).
std::vector<SoundFile> MakeSounds(const std::map<std::string, std::string>& tables);

}  // namespace tools
