/*
 * Supplies audio clip descriptions by folder or by name. ParseTable turns tab-separated text into
 * clips, LoadAll caches its result per folder, and Find searches clips made in code before the
 * loaded ones. Both kinds live in one process-wide pair of tables. Sample data is separate: a clip
 * asks for it on the first call to data().
 */
#include "engine/audio/AudioClip.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

struct ClipTables {
  std::map<std::string, std::vector<std::shared_ptr<AudioClip>>> folders;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> made;
};

ClipTables& Tables() {
  static ClipTables t;
  return t;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

const std::vector<std::string>& AudioClip::StandardFolders() {
  static const std::vector<std::string> f = {"sound_bgm", "sound_se", "sound_voice"};
  return f;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::ParseTable(const std::string& text, const std::string& folder,
                                                              const std::string& source) {
  std::vector<std::shared_ptr<AudioClip>> out;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  std::unordered_set<std::string> seen;
  while (std::getline(in, line)) {
    ++lineNo;
    // Trimming also strips outer tabs, so a name followed by just a tab has no separator left and
    // is reported as lacking a length.
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    auto bad = [&](const std::string& why) {
      Debug::LogWarning(source + ":" + std::to_string(lineNo) + ": " + why + "; row skipped");
    };
    size_t tab = t.find('\t');
    if (tab == std::string::npos) {
      bad("expected name and length");
      continue;
    }
    std::string name = Trim(t.substr(0, tab));
    std::string rest = Trim(t.substr(tab + 1));
    // This applies to any row, not just the first, so a clip cannot be called "name".
    if (name == "name") continue;  // header
    if (rest.find('\t') != std::string::npos) {
      bad("more than 2 fields");
      continue;
    }
    float length = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), length);
    if (name.empty()) {
      bad("empty clip name");
      continue;
    }
    // The number must use up the whole field: "1.5" passes, while "1.5s" stops before the "s" and
    // is rejected.
    if (ec != std::errc() || p != rest.data() + rest.size() || !std::isfinite(length) || length <= 0) {
      bad("clip \"" + name + "\" has a bad length \"" + rest + "\"");
      continue;
    }
    // The sound manager lets a later clip of a name win; a repeat here is still worth a look.
    if (!seen.insert(name).second) Debug::LogWarning(source + ":" + std::to_string(lineNo) + ": clip \"" + name +
                                                     "\" is listed again");
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = length;
    c->folder = folder;
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(const std::string& folder) {
  ClipTables& t = Tables();
  auto it = t.folders.find(folder);
  if (it != t.folders.end()) return it->second;
  std::vector<std::shared_ptr<AudioClip>> clips;
  std::string path = "audio/" + folder;
  if (folder.empty() || folder.find("..") != std::string::npos) {
    Debug::LogWarning("AudioClip.LoadAll: bad folder name \"" + folder + "\"");
  } else if (auto text = Resources::LoadText(path)) {
    // Adds the resolved file's extension so that warnings name the actual file.
    std::string source = path + std::filesystem::path(Resources::ResolveDataFile(path)).extension().string();
    clips = ParseTable(*text, folder, source);
  }
  // Failures are cached too, as an empty list, so a missing or badly named folder is not tried
  // again until ClearLoaded.
  t.folders[folder] = clips;
  return clips;
}

std::shared_ptr<AudioClip> AudioClip::Find(const std::string& name) {
  ClipTables& t = Tables();
  if (auto it = t.made.find(name); it != t.made.end()) return it->second;
  for (const std::string& f : StandardFolders()) LoadAll(f);
  // Standard folders are searched in their listed order, so a name found in both "sound_bgm" and
  // "sound_se" gives the "sound_bgm" clip. Other folders count only if already loaded, and follow
  // in alphabetical order.
  for (const std::string& f : StandardFolders())
    for (auto& c : t.folders[f])
      if (c->name == name) return c;
  for (auto& [folder, clips] : t.folders)
    for (auto& c : clips)
      if (c->name == name) return c;
  AudioSystem::WarnOnce("clip:" + name, "AudioClip: no clip named \"" + name + "\"");
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float length, const std::string& folder) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  // A negative, infinite or NaN length becomes 0 instead of failing.
  c->length = std::isfinite(length) && length > 0 ? length : 0.0f;
  c->folder = folder;
  Tables().made[name] = c;
  return c;
}

// Clips made by Create stay registered. Loaded clips still held elsewhere stay alive, but the next
// LoadAll makes new objects, so pointers from before and after differ.
void AudioClip::ClearLoaded() { Tables().folders.clear(); }

std::shared_ptr<const AudioData> AudioClip::data() const {
  if (!dataRead_) {
    // Set before loading so that a failed load is not repeated on each call.
    dataRead_ = true;
    if (!folder.empty()) data_ = AudioData::Load(folder, name);
  }
  return data_;
}

}  // namespace engine
