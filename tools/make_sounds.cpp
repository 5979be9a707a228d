// Writes a WAV for every clip of the sound tables:
//   make_sounds DATA_DIR     (data/audio/<folder>.tsv -> data/audio/<folder>/<name>.wav)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/sound/SoundData.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sounds DATA_DIR\n";
    return 2;
  }
  const std::filesystem::path audio = std::filesystem::path(argv[1]) / "audio";
  std::map<std::string, std::string> tables;
  // A table that can't be read ends the run in this loop, before any WAV is written.
  for (const char* folder : {"sound_bgm", "sound_se", "sound_voice"}) {
    std::ifstream in(audio / (std::string(folder) + ".tsv"));
    if (!in) {
      std::cerr << "make_sounds: cannot read " << (audio / folder).string() << ".tsv\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Keyed by the bare folder name, without the .tsv ending.
    tables[folder] = text.str();
  }
  for (const tools::SoundFile& f : tools::MakeSounds(tables)) {
    // Does nothing when the folder is already there, so several files can share one folder.
    std::filesystem::create_directories(audio / f.folder);
    // Binary mode matters here: newline translation would alter sample bytes that happen to equal
    // 10.
    std::ofstream out(audio / f.folder / (f.name + ".wav"), std::ios::binary);
    out << f.bytes;
    if (!out) {
      std::cerr << "make_sounds: cannot write " << f.folder << "/" << f.name << ".wav\n";
      return 1;
    }
  }
  return 0;
}
