/*
 * Turns the timetable JSON into live game objects in two stages. Parsing first expands definitions
 * derived from others, then checks the entries and blocks into plain data, gathering problems as
 * it goes and handing the data out only when there were none. Building then creates one object per
 * template and one per set, looking up scene objects by name; templates come first because the
 * blocks of a set point at the template components. The library component on the root keeps both
 * by name, and lookups by set name or by base name and weekday go through it afterwards.
 */
#include "people/Timetable.h"

#include <array>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "characters/SitObject.h"
#include "characters/SleepObject.h"
#include "engine/core/Instance.h"
#include "engine/storage/JsonDepth.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace game {

using engine::GameObject;
using json = nlohmann::json;

namespace {

// The position of a name is its value: ReadEntry casts the index from IndexOf straight to the
// enum, so the order here must follow the enum's. "Goto" gives 7, for example, and a name inserted
// before it would shift that and all later ones. A timetable file must spell the names exactly as
// they stand here.
constexpr std::array<std::string_view, 23> kMoveModes = {
    "None",   "Idle",   "Sleep",     "Die",      "Seach",     "Chase",        "Attack",  "Goto",
    "Defend", "Guard",  "PathMotion", "Return",  "Action",    "Itagaki",      "Goumon_Kousoku", "SitMySeat",
    "Runaway", "GotoSeatAuto", "Pannic", "Stop", "GotoHome", "GotoClub", "SitClubSeat"};
// Indexed the same way as kMoveModes, but with its own numbering: "None" is 8 here and 0 there.
constexpr std::array<std::string_view, 10> kPurposes = {"Defender", "Attacker", "Catcher", "ShopMember", "Teacher",
                                                         "Student",  "People",   "Patroller", "None",    "Police"};
constexpr std::array<std::string_view, 5> kPatrolModes = {"Point", "NavMesh", "Path", "PointRandom", "NavMeshRandom"};

// Exact, case-sensitive match. The -1 for an unknown name must be tested before the result is cast
// to an enum.
template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, const std::string& s) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == s) return static_cast<int>(i);
  return -1;
}

// Line of the first `"key":` in the text (1-based), 0 when not found.
int LineOfKey(const std::string& text, const std::string& key) {
  const std::string quoted = "\"" + key + "\"";
  // A name can also occur as a value, as in "template": "Morning", before or after its definition.
  // Each quoted match is therefore tried in turn, and only one followed by a colon, with optional
  // white space between, counts as a key.
  for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
    size_t k = at + quoted.size();
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t' || text[k] == '\n' || text[k] == '\r')) ++k;
    if (k < text.size() && text[k] == ':')
      return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  }
  return 0;
}

// Deepest nesting of arrays and objects the file may have (the format needs four).
constexpr int kMaxDepth = 32;
// Longest text a replacement may make: replacements that grow a text, chained
// over derived definitions, would otherwise double it at every step.
constexpr size_t kMaxText = 4096;

// False when the text grew past kMaxText.
bool ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // An empty search text matches at every position, so the loop below would keep inserting; it is
  // treated as nothing to do.
  if (from.empty()) return true;
  // The search resumes after the inserted text, so a replacement that contains its own search text
  // still ends: "a" to "aa" turns "aba" into "aabaa" and stops.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
    if (s.size() > kMaxText) return false;
  }
  return true;
}

// Every string of a JSON value with the replacements made, in order; `tooLong`
// is set when a text grew past kMaxText.
json Substitute(const json& v, const std::vector<std::pair<std::string, std::string>>& subs, bool& tooLong) {
  // Only string values change; object keys, numbers and booleans are copied as they are. The pairs
  // run one after another on the same text, so a later pair sees the result of an earlier one:
  // with ["1","2"] then ["2","3"], "1" ends as "3". The order of the pairs in the file therefore
  // matters.
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    for (const auto& [from, to] : subs)
      if (!ReplaceAll(s, from, to)) {
        // The null returned here is only a filler. The flag stays set while the rest of the value
        // is walked, and Expand drops the whole result when it sees it.
        tooLong = true;
        return json();
      }
    return s;
  }
  if (v.is_array()) {
    json out = json::array();
    for (const json& e : v) out.push_back(Substitute(e, subs, tooLong));
    return out;
  }
  if (v.is_object()) {
    json out = json::object();
    for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = Substitute(it.value(), subs, tooLong);
    return out;
  }
  return v;
}

// State of one parse. The text and file name are held by reference and must outlive the reader.
// Problems are added to the error list rather than thrown, so one pass can report many of them,
// and an empty list at the end is what makes the read succeed.
struct Reader {
  const std::string& text;
  const std::string& file;
  // May be null when no town is at hand. References to points, seats, beds and objects then pass
  // unchecked, while a "route" is refused because its points can't be looked up.
  const TimetableNames* names;
  std::vector<std::string> errors;

  void Error(int line, const std::string& entry, const std::string& problem) {
    errors.push_back(file + ":" + std::to_string(line) + ": " + entry + ": " + problem);
  }

  // "HH:MM" or "HH:MM:SS", hours 0..24, minutes and seconds 0..59 (24:00 closes a day).
  static bool ParseTime(const std::string& s, CharacterAI_Time::Times& t) {
    // The hour is read by stoi and the rest by fixed positions. "8:05" uses one character and
    // leaves ":05", giving {8, 5, 0}; "08:30:15" uses two and leaves ":30:15". The result is
    // written only after the range check, so a failed parse leaves t untouched.
    int h = 0, m = 0, sec = 0;
    char c1 = 0, c2 = 0;
    size_t used = 0;
    try {
      // stoi throws when the text doesn't start with a number or the number doesn't fit an int;
      // both count as a bad time.
      h = std::stoi(s, &used);
    } catch (...) {
      return false;
    }
    if (used == 0 || used > 2) return false;
    std::string rest = s.substr(used);
    if (rest.size() != 3 && rest.size() != 6) return false;
    c1 = rest[0];
    if (c1 != ':' || !std::isdigit(static_cast<unsigned char>(rest[1])) || !std::isdigit(static_cast<unsigned char>(rest[2])))
      return false;
    m = (rest[1] - '0') * 10 + (rest[2] - '0');
    if (rest.size() == 6) {
      c2 = rest[3];
      if (c2 != ':' || !std::isdigit(static_cast<unsigned char>(rest[4])) || !std::isdigit(static_cast<unsigned char>(rest[5])))
        return false;
      sec = (rest[4] - '0') * 10 + (rest[5] - '0');
    }
    // Hour 24 is accepted only as exactly 24:00 or 24:00:00, so that a window can end with the
    // day; 24:01 is refused.
    if (h < 0 || h > 24 || m > 59 || sec > 59 || (h == 24 && (m != 0 || sec != 0))) return false;
    t = {h, m, sec};
    return true;
  }

  // Without a name table every name passes. With one, the name must exist and be of the given
  // kind; a null kind accepts an object of whatever kind.
  bool NameIs(const std::string& name, const char* kind) const {
    if (!names) return true;
    auto it = names->kinds.find(name);
    return it != names->kinds.end() && (kind == nullptr || it->second == kind);
  }

  // Fills one entry from its JSON object. A field that is absent or of the wrong type leaves the
  // default already in out, and reading goes on after an error so that the other fields are
  // checked too. The line is that of the enclosing template, shared by all its entries; the
  // "name[index]" text in where tells them apart.
  void ReadEntry(const json& e, const std::string& where, int line, TimetableData::Entry& out) {
    out.line = line;
    if (!e.is_object()) return Error(line, where, "an entry is an object");
    auto str = [&](const char* key, std::string& to) {
      if (!e.contains(key)) return;
      if (!e[key].is_string()) return Error(line, where, std::string(key) + " must be a text");
      to = e[key].get<std::string>();
    };
    auto boolean = [&](const char* key, bool& to) {
      if (!e.contains(key)) return;
      if (!e[key].is_boolean()) return Error(line, where, std::string(key) + " must be true or false");
      to = e[key].get<bool>();
    };
    auto number = [&](const char* key, float& to, float lo, float hi) {
      if (!e.contains(key)) return;
      if (!e[key].is_number()) return Error(line, where, std::string(key) + " must be a number");
      // The range is tested as a double before narrowing, so a huge value can't become infinite in
      // the float first.
      const double v = e[key].get<double>();
      if (!std::isfinite(v) || v < lo || v > hi)
        return Error(line, where, std::string(key) + " must be a finite number from " + std::to_string(lo) + " to " +
                                      std::to_string(hi));
      to = static_cast<float>(v);
    };
    // Checks the name after reading it. An empty name is allowed and means no point.
    auto point = [&](const char* key, std::string& to) {
      str(key, to);
      if (!to.empty() && !NameIs(to, "point")) Error(line, where, std::string(key) + " names no point \"" + to + "\"");
    };
    auto strings = [&](const char* key, std::vector<std::string>& to) {
      if (!e.contains(key)) return;
      if (!e[key].is_array()) return Error(line, where, std::string(key) + " must be a list of texts");
      for (const json& s : e[key]) {
        if (!s.is_string()) return Error(line, where, std::string(key) + " must be a list of texts");
        to.push_back(s.get<std::string>());
      }
    };
    // Works for each of the enum fields: the position in the name table becomes the value. The
    // reference has to be stripped from the type of the target, since a cast to a reference type
    // would not convert the index.
    auto enumeration = [&](const char* key, auto& names, auto& to) {
      if (!e.contains(key)) return;
      if (!e[key].is_string()) return Error(line, where, std::string(key) + " must be a name");
      const int i = IndexOf(names, e[key].get<std::string>());
      if (i < 0) return Error(line, where, std::string(key) + " has no value \"" + e[key].get<std::string>() + "\"");
      to = static_cast<std::remove_reference_t<decltype(to)>>(i);
    };
    // Lists the accepted field names. A field read below has to be listed here as well, or files
    // that use it are refused; this is also what catches a misspelt field, which would otherwise
    // silently keep its default.
    static const std::set<std::string> kKnown = {
        "title",      "Skip",        "CompliteNext", "DontSkip",     "StartPoint", "Purpose",     "MoveMode",
        "nextPurpose", "nextMoveMode", "actionMode",  "nextActionMode", "SitEventObj", "SleepEventObj", "Agent_Target",
        "nextTarget", "Speed",       "DefendHuman",  "DefendPoint",  "Patrol",     "PatrolLoop",  "patrolMode",
        "PatrolPoint", "route",      "PatrolWait",   "GameObjects",  "Chatstrs",   "chatDistance", "note"};
    for (auto it = e.begin(); it != e.end(); ++it)
      if (!kKnown.count(it.key())) Error(line, where, "unknown field \"" + it.key() + "\"");
    str("title", out.title);
    boolean("Skip", out.Skip);
    boolean("CompliteNext", out.CompliteNext);
    boolean("DontSkip", out.DontSkip);
    point("StartPoint", out.StartPoint);
    enumeration("Purpose", kPurposes, out.Purpose);
    enumeration("MoveMode", kMoveModes, out.MoveMode);
    enumeration("nextPurpose", kPurposes, out.nextPurpose);
    enumeration("nextMoveMode", kMoveModes, out.nextMoveMode);
    // These two go through ActionModeFromName instead of a name table, with a value that is not a
    // string handled like an unknown name: both end as an empty optional and one error.
    for (auto [key, to] : {std::pair{"actionMode", &out.actionMode}, std::pair{"nextActionMode", &out.nextActionMode}}) {
      if (!e.contains(key)) continue;
      auto a = e[key].is_string() ? ActionModeFromName(e[key].get<std::string>()) : std::nullopt;
      if (!a)
        Error(line, where, std::string(key) + " has no value " + e[key].dump());
      else
        *to = *a;
    }
    str("SitEventObj", out.SitEventObj);
    if (!out.SitEventObj.empty() && !NameIs(out.SitEventObj, "seat"))
      Error(line, where, "SitEventObj names no seat \"" + out.SitEventObj + "\"");
    str("SleepEventObj", out.SleepEventObj);
    if (!out.SleepEventObj.empty() && !NameIs(out.SleepEventObj, "bed"))
      Error(line, where, "SleepEventObj names no bed \"" + out.SleepEventObj + "\"");
    point("Agent_Target", out.Agent_Target);
    point("nextTarget", out.nextTarget);
    number("Speed", out.Speed, 0.0f, 10.0f);
    boolean("DefendHuman", out.DefendHuman);
    point("DefendPoint", out.DefendPoint);
    boolean("Patrol", out.Patrol);
    boolean("PatrolLoop", out.PatrolLoop);
    enumeration("patrolMode", kPatrolModes, out.patrolMode);
    if (e.contains("PatrolPoint") && e.contains("route")) Error(line, where, "give PatrolPoint or route, not both");
    // hasRoute records that the field was present, even with an empty list, so that Build can tell
    // an empty route from none at all.
    if (e.contains("PatrolPoint")) {
      out.hasRoute = true;
      strings("PatrolPoint", out.PatrolPoint);
      for (const std::string& p : out.PatrolPoint)
        if (!NameIs(p, "point")) Error(line, where, "PatrolPoint names no point \"" + p + "\"");
    }
    if (e.contains("route")) {
      std::string chain;
      str("route", chain);
      out.hasRoute = true;
      // A route is shorthand for a named chain of points, copied into PatrolPoint here so that
      // later steps see only a list of points. Those points are not checked again one by one.
      if (names) {
        auto it = names->chains.find(chain);
        if (it == names->chains.end())
          Error(line, where, "route names no chain \"" + chain + "\"");
        else
          out.PatrolPoint = it->second;
      } else {
        Error(line, where, "route \"" + chain + "\" needs the town's chains");
      }
    }
    // Applies only when a route was given: a patrolling entry with neither PatrolPoint nor route
    // is accepted.
    if (out.Patrol && out.hasRoute && out.PatrolPoint.empty()) Error(line, where, "a patrol route needs points");
    number("PatrolWait", out.PatrolWait, 0.0f, 86400.0f);
    strings("GameObjects", out.GameObjects);
    // A null kind lets these be objects of whatever sort, unlike the points, seats and beds above.
    for (const std::string& g : out.GameObjects)
      if (!NameIs(g, nullptr)) Error(line, where, "GameObjects names no object \"" + g + "\"");
    strings("Chatstrs", out.Chatstrs);
    number("chatDistance", out.chatDistance, 0.0f, 1000.0f);
  }

  // A "from"/"replace" definition expanded, following chains of them; null on error.
  const json* Expand(const json& all, const std::string& name, const char* what, std::map<std::string, json>& done,
                     std::set<std::string>& visiting, int line) {
    // A derived definition is expanded once and then served from done. The returned pointer refers
    // either into done, where map nodes stay put as others are added, or into all, so both must
    // outlive its use.
    if (auto it = done.find(name); it != done.end()) return &it->second;
    // No error is added here; the caller knows which definition asked for the name and reports it.
    if (!all.contains(name)) return nullptr;
    const json& def = all[name];
    // A definition without "from" is already complete and is returned as it stands, without a
    // copy.
    if (!def.is_object() || !def.contains("from")) return &def;
    // The visiting set holds the names on the current chain. If A derives from B and B from A, the
    // second arrival at A stops here instead of recursing without end.
    if (visiting.count(name)) {
      Error(line, name, std::string(what) + " is derived from itself");
      return nullptr;
    }
    for (auto it = def.begin(); it != def.end(); ++it)
      if (it.key() != "from" && it.key() != "replace" && it.key() != "setumei")
        Error(line, name, "unknown field \"" + it.key() + "\"");
    if (!def["from"].is_string()) {
      Error(line, name, "from must name a " + std::string(what));
      return nullptr;
    }
    visiting.insert(name);
    const std::string base = def["from"].get<std::string>();
    // The base is expanded first, so the replacements below work on text that has already had the
    // replacements of its own ancestors.
    const json* src = Expand(all, base, what, done, visiting, line);
    visiting.erase(name);
    if (!src) {
      Error(line, name, "from names no " + std::string(what) + " \"" + base + "\"");
      return nullptr;
    }
    std::vector<std::pair<std::string, std::string>> subs;
    if (def.contains("replace")) {
      const json& r = def["replace"];
      if (!r.is_array()) {
        Error(line, name, "replace is a list of [from, to] pairs");
        return nullptr;
      }
      // One malformed pair rejects the whole definition. An empty search text is refused too, as
      // it would have no meaning as a replacement.
      for (const json& pair : r) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string() ||
            pair[0].get<std::string>().empty()) {
          Error(line, name, "replace is a list of [from, to] pairs of texts");
          return nullptr;
        }
        subs.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
      }
    }
    bool tooLong = false;
    json out = Substitute(*src, subs, tooLong);
    if (tooLong) {
      Error(line, name, "replace makes a text longer than " + std::to_string(kMaxText) + " characters");
      return nullptr;
    }
    // A derived set has its own description take the place of the inherited one, after the
    // replacements, so they don't alter it. Without one, the description of the base is kept with
    // the replacements made. A template is a list and has no place for it.
    if (out.is_object() && def.contains("setumei")) out["setumei"] = def["setumei"];
    return &(done[name] = std::move(out));
  }

  // Problems with the file as a whole return at once, since nothing below could be read. Problems
  // inside a template or set are collected and the loop goes on with the next one; the result is
  // true only if none was recorded.
  bool Read(TimetableData& out) {
    json root;
    std::string why;
    const engine::JsonParse parsed = engine::ParseJsonLimited(text, kMaxDepth, root, why);
    if (parsed == engine::JsonParse::NotJson) {
      Error(1, "file", "not valid JSON: " + why);
      return false;
    }
    if (parsed == engine::JsonParse::TooDeep) {
      Error(1, "file", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return false;
    }
    if (!root.is_object()) {
      Error(1, "file", "the file is one object");
      return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
      if (it.key() != "templates" && it.key() != "sets" && it.key() != "note")
        Error(LineOfKey(text, it.key()), it.key(), "unknown section");
    // Local copies with an empty object for a missing section. They must live until the end of the
    // read, because Expand can return pointers into them.
    const json templates = root.value("templates", json::object());
    const json sets = root.value("sets", json::object());
    if (!templates.is_object() || !sets.is_object()) {
      Error(1, "file", "templates and sets are objects");
      return false;
    }
    // Templates and sets have separate caches, as the same name may occur in both sections.
    std::map<std::string, json> doneT, doneS;
    for (auto it = templates.begin(); it != templates.end(); ++it) {
      const int line = LineOfKey(text, it.key());
      // Starts empty for each definition, since a cycle is a matter of one chain only; the cache
      // is what carries over between definitions.
      std::set<std::string> visiting;
      const json* list = Expand(templates, it.key(), "template", doneT, visiting, line);
      // Expand has already recorded why it failed, as the name itself is known to exist here.
      if (!list) continue;
      if (!list->is_array()) {
        Error(line, it.key(), "a template is a list of entries");
        continue;
      }
      if (list->empty()) Error(line, it.key(), "a template needs at least one entry");
      std::vector<TimetableData::Entry>& entries = out.templates[it.key()];
      for (size_t i = 0; i < list->size(); ++i) {
        TimetableData::Entry e;
        ReadEntry((*list)[i], it.key() + "[" + std::to_string(i) + "]", line, e);
        entries.push_back(std::move(e));
      }
    }
    for (auto it = sets.begin(); it != sets.end(); ++it) {
      const int line = LineOfKey(text, it.key());
      std::set<std::string> visiting;
      const json* def = Expand(sets, it.key(), "set", doneS, visiting, line);
      if (!def) continue;
      if (!def->is_object()) {
        Error(line, it.key(), "a set is an object with blocks");
        continue;
      }
      TimetableData::Set s;
      s.name = it.key();
      s.line = line;
      // Checked on the expanded set, so fields taken over from a base are covered as well.
      for (auto f = def->begin(); f != def->end(); ++f)
        if (f.key() != "blocks" && f.key() != "setumei") Error(line, it.key(), "unknown field \"" + f.key() + "\"");
      if (def->contains("setumei") && (*def)["setumei"].is_string()) s.setumei = (*def)["setumei"].get<std::string>();
      const json blocks = def->value("blocks", json());
      if (!blocks.is_array() || blocks.empty()) {
        Error(line, it.key(), "a set needs a list of blocks");
        continue;
      }
      for (size_t i = 0; i < blocks.size(); ++i) {
        const json& b = blocks[i];
        const std::string where = it.key() + " block " + std::to_string(i);
        TimetableData::Block block;
        block.line = line;
        if (!b.is_object()) {
          Error(line, where, "a block is an object");
          continue;
        }
        for (auto f = b.begin(); f != b.end(); ++f)
          if (f.key() != "begin" && f.key() != "end" && f.key() != "template" && f.key() != "skip")
            Error(line, where, "unknown field \"" + f.key() + "\"");
        if (b.contains("skip")) {
          if (!b["skip"].is_boolean())
            Error(line, where, "skip must be true or false");
          else
            block.Skip = b["skip"].get<bool>();
        }
        // Having just one of the two is an error and sets no window, so a block that is not
        // skipped gets a second message below.
        const bool hasBegin = b.contains("begin"), hasEnd = b.contains("end");
        if (hasBegin != hasEnd) Error(line, where, "a window needs both begin and end");
        if (hasBegin && hasEnd) {
          block.hasWindow = true;
          if (!b["begin"].is_string() || !ParseTime(b["begin"].get<std::string>(), block.begin))
            Error(line, where, "begin must be a time HH:MM or HH:MM:SS");
          if (!b["end"].is_string() || !ParseTime(b["end"].get<std::string>(), block.end))
            Error(line, where, "end must be a time HH:MM or HH:MM:SS");
          // Equal times pass, but a window can't run over midnight: 22:00 to 06:00 is refused and
          // has to be written as two blocks, the first ending at 24:00.
          if (block.end.Getfloat() < block.begin.Getfloat()) Error(line, where, "the window ends before it begins");
        }
        // Entries without a window could never be stepped: only a skip block may leave it out.
        if (!block.hasWindow && !block.Skip) Error(line, where, "a block that is not skipped needs begin and end");
        if (!b.contains("template") || !b["template"].is_string()) {
          Error(line, where, "a block names its template");
        } else {
          block.templ = b["template"].get<std::string>();
          // Looked up in the raw section, so a template that exists but failed to expand isn't
          // reported as missing here; its own error already fails the read.
          if (!templates.contains(block.templ)) Error(line, where, "names no template \"" + block.templ + "\"");
        }
        s.blocks.push_back(block);
      }
      out.sets[s.name] = std::move(s);
    }
    return errors.empty();
  }
};

}  // namespace

bool TimetableData::Parse(const std::string& text, const std::string& file, const TimetableNames* names,
                          TimetableData& out, std::vector<std::string>* errors) {
  // The output is emptied first and the reading goes into a separate object, so a failed parse
  // leaves out empty and never half filled.
  out = TimetableData{};
  Reader r{text, file, names, {}};
  TimetableData read;
  read.file = file;
  const bool ok = r.Read(read);
  // Replaces the caller's list, also on success, when it becomes empty. Passing null is allowed;
  // the errors are logged on failure either way.
  if (errors) *errors = r.errors;
  if (!ok) {
    for (const std::string& e : r.errors) engine::Debug::LogError(e);
    return false;
  }
  out = std::move(read);
  return true;
}

void TimetableLibrary::Awake() { engine::ClaimInstance(this, Instance); }

void TimetableLibrary::OnDestroy() {
  // Only the registered library clears the handle, so destroying another one doesn't take away the
  // one in use.
  if (Instance.get() == this) Instance.reset();
}

// Returns null for an unknown name or for a set whose handle is empty. The name is remembered in
// m_Missing, so repeated lookups log the error only once per name.
CharacterAI_Set* TimetableLibrary::Find(const std::string& name) {
  auto it = sets.find(name);
  if (it != sets.end() && it->second) return it->second.get();
  if (std::find(m_Missing.begin(), m_Missing.end(), name) == m_Missing.end()) {
    m_Missing.push_back(name);
    engine::Debug::LogError("No timetable set \"" + name + "\"");
  }
  return nullptr;
}

// Goes through Find, so a missing weekday is logged; a week outside 0..6 asks for a name ending in
// "_?".
CharacterAI_Set* TimetableLibrary::FindWeek(const std::string& base, int week) {
  return Find(WeekSetName(base, week));
}

// Unlike Find, a miss is silent and simply gives null.
CharacterAI_Time* TimetableLibrary::FindTemplate(const std::string& name) const {
  auto it = templates.find(name);
  return it == templates.end() ? nullptr : it->second.get();
}

// The result has seven places, Sunday first, whatever exists. A day without a set leaves an empty
// handle and logs nothing, so callers must test each place.
std::vector<engine::Handle<CharacterAI_Set>> TimetableLibrary::WeekSets(const std::string& base) {
  std::vector<engine::Handle<CharacterAI_Set>> out(7);
  for (int w = 0; w < 7; ++w) {
    auto it = sets.find(WeekSetName(base, w));
    if (it != sets.end()) out[static_cast<size_t>(w)] = it->second;
  }
  return out;
}

const char* TimetableLibrary::DayName(int week) {
  static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return week >= 0 && week < 7 ? kDays[week] : "?";
}

// Base "AISet1_2" with week 1 gives "AISet1_2_Mon". Set names in the file must follow this form to
// be found by weekday.
std::string TimetableLibrary::WeekSetName(const std::string& base, int week) { return base + "_" + DayName(week); }

// The tens and units of the class number are separated: 12 on day 3 gives "AISet1_2_Wed".
std::string TimetableLibrary::ClassSetName(int classNum, int week) {
  return WeekSetName("AISet" + std::to_string(classNum / 10) + "_" + std::to_string(classNum % 10), week);
}

// Expects data that passed Parse and checks nothing again. A name absent from scene quietly
// becomes an empty reference, even if the name table used for parsing knew it, so the two maps
// should describe the same town.
GameObject* TimetableLibrary::Build(const TimetableData& data, GameObject* parent,
                                    const std::map<std::string, GameObject*>& scene) {
  GameObject* root = GameObject::Create("Timetables");
  if (parent) root->transform()->SetParent(parent->transform(), false);
  auto* lib = root->AddComponent<TimetableLibrary>();
  GameObject* tmplRoot = GameObject::Create("Templates");
  tmplRoot->transform()->SetParent(root->transform(), false);
  GameObject* setRoot = GameObject::Create("Sets");
  setRoot->transform()->SetParent(root->transform(), false);
  auto find = [&](const std::string& name) -> GameObject* {
    if (name.empty()) return nullptr;
    auto it = scene.find(name);
    return it == scene.end() ? nullptr : it->second;
  };
  auto point = [&](const std::string& name) -> CharacterAI_Time::PointRef {
    GameObject* g = find(name);
    return g ? CharacterAI_Time::PointRef(g->transform()) : CharacterAI_Time::PointRef();
  };
  for (const auto& [name, entries] : data.templates) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(tmplRoot->transform(), false);
    auto* runner = go->AddComponent<CharacterAI_Time>();
    auto list = std::make_shared<CharacterAI_Time::NextMoveList>();
    for (const TimetableData::Entry& e : entries) {
      auto nm = std::make_shared<CharacterAI_Time::NextMove>();
      nm->title = e.title;
      nm->Skip = e.Skip;
      // Both flags start from the same value in the file.
      nm->SkipFromSet = e.Skip;
      nm->CompliteNext = e.CompliteNext;
      nm->DontSkip = e.DontSkip;
      nm->StartPoint = point(e.StartPoint);
      nm->Purpose = e.Purpose;
      nm->MoveMode = e.MoveMode;
      nm->nextPurpose = e.nextPurpose;
      nm->nextMoveMode = e.nextMoveMode;
      nm->actionMode = e.actionMode;
      nm->nextActionMode = e.nextActionMode;
      if (GameObject* s = find(e.SitEventObj)) nm->SitEventObj = s->GetComponent<SitObject>();
      if (GameObject* b = find(e.SleepEventObj)) nm->SleepEventObj = b->GetComponent<SleepObject>();
      nm->Agent_Target = point(e.Agent_Target);
      nm->nextTarget = point(e.nextTarget);
      nm->Speed = e.Speed;
      nm->DefendHuman = e.DefendHuman;
      nm->DefendPoint = point(e.DefendPoint);
      nm->Patrol = e.Patrol;
      nm->PatrolLoop = e.PatrolLoop;
      nm->patrolMode = e.patrolMode;
      // The list is created only if the file gave a route, even an empty one. Each name keeps its
      // place: one that is not in the scene adds an empty reference instead of shortening the
      // route.
      if (e.hasRoute) {
        nm->PatrolPoint = std::make_shared<CharacterAI_Time::PointList>();
        for (const std::string& p : e.PatrolPoint) nm->PatrolPoint->push_back(point(p));
      }
      nm->PatrolWait = e.PatrolWait;
      if (!e.GameObjects.empty()) {
        nm->GameObjects = std::make_shared<std::vector<engine::Handle<GameObject>>>();
        for (const std::string& g : e.GameObjects) nm->GameObjects->push_back(find(g));
      }
      if (!e.Chatstrs.empty()) nm->Chatstrs = std::make_shared<std::vector<std::string>>(e.Chatstrs);
      nm->chatDistance = e.chatDistance;
      list->push_back(std::move(nm));
    }
    runner->nextMove = list;
    lib->templates[name] = runner;
  }
  for (const auto& [name, s] : data.sets) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(setRoot->transform(), false);
    auto* set = go->AddComponent<CharacterAI_Set>();
    set->Setumei = s.setumei;
    set->title = name;
    for (const TimetableData::Block& b : s.blocks) {
      CharacterAI_Set::CharacterAI_TimeExt ext;
      ext.Skip = b.Skip;
      if (b.hasWindow) {
        ext.BeginTimeE = std::make_shared<CharacterAI_Time::Times>(b.begin);
        ext.EndTimeE = std::make_shared<CharacterAI_Time::Times>(b.end);
      }
      // Needs the template loop above to have run. Blocks naming the same template, in one set or
      // in several, point at the same component and so share its entries; a change made to an
      // entry through one of them shows in the others.
      ext.AItime = lib->FindTemplate(b.templ);
      set->AItime.push_back(ext);
    }
    lib->sets[name] = set;
  }
  return root;
}

// All or nothing: a single bad entry in the file means no timetable is built and null is returned.
// Only the missing file is logged here, as Parse logs its own errors.
GameObject* TimetableLibrary::LoadAndBuild(const TimetableNames& names, GameObject* parent,
                                           const std::map<std::string, GameObject*>& scene) {
  auto text = engine::Resources::LoadText(kFile);
  if (!text) {
    engine::Debug::LogError(std::string("No timetable file (data/") + kFile + ".json): nobody follows a timetable");
    return nullptr;
  }
  TimetableData data;
  // The name table is always passed here, so references are checked and routes can be resolved.
  if (!TimetableData::Parse(*text, engine::Resources::ResolveDataFile(kFile), &names, data)) return nullptr;
  return Build(data, parent, scene);
}

}  // namespace game
