/*
 * Keeps the registry of clips by name and fills it from a text table. The first Find, Exists or
 * Names loads the table and then the curves, which attach to clips already registered. The parser
 * takes the table row by row, checks the fields and adds each event in time order. Clips made in
 * code share the same registry and take precedence over rows of the same name.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

struct ClipRegistry {
  std::unordered_map<std::string, std::shared_ptr<AnimationClip>> clips;
  // Says that loading has begun, not that it worked: a missing table is not looked for again on
  // later lookups.
  bool tableLoaded = false;
};

ClipRegistry& Registry() {
  static ClipRegistry r;
  return r;
}

void EnsureTable() {
  ClipRegistry& r = Registry();
  if (r.tableLoaded) return;
  // Set before the loading starts, because AnimationCurves::Load calls Names and Find, which come
  // back here and would otherwise recurse without end.
  r.tableLoaded = true;
  AnimationClip::LoadTable();
  // Has to follow the table: the curves are checked against the clip lengths, and AttachCurves
  // accepts only registered names.
  AnimationCurves::Load();
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Empty fields are kept, so positions stay fixed: "a", tab, tab, "b" gives three fields. Even an
// empty string gives one field, so the result's first element exists.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  // The whole text must be used up, so "1.5s" fails. from_chars also reads "inf" and "nan", which
  // the finite test turns away.
  return ec == std::errc() && p == e && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

// The order of the tests decides the type: "1" becomes an int, "1.0" a float, and a quoted "1"
// stays text. A whole number too large for an int falls through to float.
MessageArg ParseArg(const std::string& raw) {
  if (raw.empty()) return {};
  if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') return raw.substr(1, raw.size() - 2);
  if (raw == "true") return true;
  if (raw == "false") return false;
  int i = 0;
  if (ParseInt(raw, i)) return i;
  float f = 0;
  if (ParseFloat(raw, f)) return f;
  return raw;
}

// Methods are called by their C++ names.
bool IsMethodName(const std::string& s) {
  // The cast matters because isdigit and isalnum are undefined for negative char values, which
  // non-ASCII bytes can be.
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// "TIME METHOD [ARG...]": the argument is the rest of the entry.
bool ParseEvent(const std::string& entry, float length, AnimationEvent& ev, std::string& error) {
  // Trimmed first, or a leading space would be taken for the gap after the time. For example, 0.5
  // Step "left foot" gives time 0.5, method Step and the text left foot.
  std::string e = Trim(entry);
  size_t sp = e.find_first_of(" \t");
  if (sp == std::string::npos) {
    error = "event \"" + e + "\" needs a time and a method";
    return false;
  }
  std::string timeText = e.substr(0, sp);
  std::string rest = Trim(e.substr(sp));
  if (timeText == "end") {
    // Uses the length already read from the row, so the event sits exactly on the clip's end and
    // passes the caller's range test.
    ev.time = length;
  } else if (!ParseFloat(timeText, ev.time) || ev.time < 0) {
    error = "event \"" + e + "\" has a bad time";
    return false;
  }
  size_t sp2 = rest.find_first_of(" \t");
  // With no argument sp2 is npos, and substr then takes the whole rest as the method name.
  ev.functionName = rest.substr(0, sp2);
  ev.parameter = sp2 == std::string::npos ? MessageArg{} : ParseArg(Trim(rest.substr(sp2)));
  if (ev.functionName.empty()) {
    error = "event \"" + e + "\" has no method";
    return false;
  }
  if (!IsMethodName(ev.functionName)) {
    error = "event \"" + e + "\" names no method (\"" + ev.functionName + "\")";
    return false;
  }
  return true;
}

}  // namespace

// Does not load the table, so a clip can be registered before the first lookup and keeps its name
// when the table comes. A length of zero or less becomes 0. Holders of a replaced clip keep the
// old object through their shared pointer.
std::shared_ptr<AnimationClip> AnimationClip::Create(const std::string& name, float length, bool loop) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length > 0 ? length : 0.0f;
  c->isLooping = loop;
  Registry().clips[name] = c;
  return c;
}

std::shared_ptr<const AnimationClip> AnimationClip::Find(const std::string& name) {
  EnsureTable();
  auto& clips = Registry().clips;
  auto it = clips.find(name);
  if (it != clips.end()) return it->second;
  AnimationSystem::WarnOnce("clip:" + name, "AnimationClip: no clip named \"" + name + "\"");
  return nullptr;
}

bool AnimationClip::Exists(const std::string& name) {
  EnsureTable();
  return Registry().clips.count(name) > 0;
}

void AnimationClip::AddEvent(float time, const std::string& functionName, const MessageArg& parameter) {
  // The clamp uses the current length, so the length must be set before events are added.
  AnimationEvent ev{std::clamp(time, 0.0f, length), functionName, parameter};
  // upper_bound finds the place after events with the same time, so they keep the order they were
  // added in: a second event at 0.5 goes behind the first.
  auto pos = std::upper_bound(events.begin(), events.end(), ev.time,
                              [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(pos, std::move(ev));
}

std::vector<std::shared_ptr<AnimationClip>> AnimationClip::ParseTable(const std::string& text,
                                                                      const std::string& source) {
  std::vector<std::shared_ptr<AnimationClip>> out;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto bad = [&](const std::string& why) {
    Debug::LogWarning(source + ":" + std::to_string(lineNo) + ": " + why + "; row skipped");
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // Splits the untrimmed line, so a leading tab still counts as an empty first field and is
    // reported as an empty name.
    std::vector<std::string> f = Split(line, '\t');
    for (auto& s : f) s = Trim(s);
    if (f[0] == "clip") continue;  // header
    // Only name and length are required; a row may end there and gets no loop and no events.
    if (f.size() < 2) {
      bad("expected clip, length, loop, events");
      continue;
    }
    if (f.size() > 4) {
      bad("more than 4 fields");
      continue;
    }
    float length = 0;
    if (f[0].empty()) {
      bad("empty clip name");
      continue;
    }
    if (!ParseFloat(f[1], length) || length <= 0) {
      bad("clip \"" + f[0] + "\" has a bad length \"" + f[1] + "\"");
      continue;
    }
    bool loop = false;
    if (f.size() > 2 && !f[2].empty()) {
      if (f[2] == "true") {
        loop = true;
      } else if (f[2] != "false") {
        bad("clip \"" + f[0] + "\" has a bad loop flag \"" + f[2] + "\"");
        continue;
      }
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = f[0];
    clip->length = length;
    clip->isLooping = loop;
    // A bad event is left out; the clip keeps its length and its other events.
    auto badEvent = [&](const std::string& why) {
      Debug::LogWarning(source + ":" + std::to_string(lineNo) + ": clip \"" + f[0] + "\": " + why +
                        "; event skipped");
    };
    if (f.size() > 3 && !f[3].empty()) {
      // The split comes before quotes are looked at, so a ';' ends the entry even inside a quoted
      // argument.
      for (const std::string& entry : Split(f[3], ';')) {
        if (Trim(entry).empty()) continue;
        AnimationEvent ev;
        std::string error;
        if (!ParseEvent(entry, length, ev, error)) {
          badEvent(error);
          continue;
        }
        // Tested here because AddEvent would clamp a late time and quietly move the event to the
        // clip's end.
        if (ev.time > length) {
          badEvent("event " + ev.functionName + " lies after the clip's end");
          continue;
        }
        clip->AddEvent(ev.time, ev.functionName, ev.parameter);
      }
    }
    out.push_back(std::move(clip));
  }
  return out;
}

std::vector<std::string> AnimationClip::Names() {
  EnsureTable();
  std::vector<std::string> names;
  for (const auto& [name, clip] : Registry().clips) names.push_back(name);
  // The hash map has no fixed order; sorting gives callers the same list each time.
  std::sort(names.begin(), names.end());
  return names;
}

bool AnimationClip::AttachCurves(const std::string& name, std::shared_ptr<const ClipCurves> curves) {
  auto& clips = Registry().clips;
  auto it = clips.find(name);
  if (it == clips.end()) return false;
  it->second->curves = std::move(curves);
  return true;
}

int AnimationClip::LoadTable(const std::string& path) {
  // Also stops EnsureTable from running later, so a caller that loads a table before the first
  // lookup takes over loading the curves too.
  Registry().tableLoaded = true;
  auto text = Resources::LoadText(path);
  if (!text) return 0;
  std::string source = path + std::filesystem::path(Resources::ResolveDataFile(path)).extension().string();
  std::unordered_set<std::string> seen;
  int added = 0;
  for (auto& c : ParseTable(*text, source)) {
    // Names repeated within this file are told apart from names already registered: the first case
    // is logged, the second passes silently.
    if (!seen.insert(c->name).second) {
      Debug::LogWarning(source + ": clip \"" + c->name + "\" is listed twice; the first row is kept");
      continue;
    }
    // operator[] makes an empty slot for a new name, so a null slot means the name is free.
    auto& slot = Registry().clips[c->name];
    if (slot) continue;  // clips made in code win over the table
    slot = std::move(c);
    ++added;
  }
  return added;
}

}  // namespace engine
