#pragma once
// Sounds by name with their lengths. The engine mixes nothing itself: a clip
// is what a source plays and for how long; its samples (AudioData) are read
// from data/audio/<folder>/<name>.wav when the window's device first plays it.
//
// Tables data/audio/<folder>.tsv ("sound_bgm", "sound_se", "sound_voice"), one
// clip per row, tab separated: name, length in seconds (> 0). Blank lines,
// '#' lines and a header row starting "name" are skipped; a bad row is logged
// with its line and skipped.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioData.h"

namespace engine {

class AudioClip {
 public:
  std::string name;
  float length = 0;
  std::string folder;

  // The samples, read on first use; null when the clip has no readable file.
  std::shared_ptr<const AudioData> data() const;

  // The three folders the game loads at start.
  static const std::vector<std::string>& StandardFolders();

  // Every clip of a folder, in table order (the same objects on every call);
  // empty with a log line when the folder has no table.
  static std::vector<std::shared_ptr<AudioClip>> LoadAll(const std::string& folder);
  // A clip by name from any loaded or standard folder (first folder in
  // StandardFolders order, then made ones); null with one log line per unknown name.
  static std::shared_ptr<AudioClip> Find(const std::string& name);
  // Registers a clip made in code (it wins over a table clip of the same name in Find).
  static std::shared_ptr<AudioClip> Create(const std::string& name, float length, const std::string& folder = {});

  static std::vector<std::shared_ptr<AudioClip>> ParseTable(const std::string& text, const std::string& folder,
                                                            const std::string& source);
  // Forgets the loaded tables, so the next LoadAll reads them again.
  static void ClearLoaded();

 private:
  mutable std::shared_ptr<const AudioData> data_;
  mutable bool dataRead_ = false;
};

}  // namespace engine
