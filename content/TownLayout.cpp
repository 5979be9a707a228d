/*
 * Reads the town from JSON texts into a TownLayout and refuses the whole town if a single problem
 * turns up. Load gathers the main file and the districts it lists, then hands the texts to Parse.
 * There one Loader reads file after file: List walks a section, wraps each element in an Entry,
 * and a Read method takes its fields and stores the result. Once the files are in without a
 * problem, Check resolves the names between them. Problems gather in one static list that Parse
 * clears at its start; Finish logs them and empties the layout.
 */
#include "content/TownLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/TrophyManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "packages/vehicle/VehicleTuning.h"

namespace content {

namespace {

using nlohmann::json;

// The town fits in a few kilometres; anything beyond is a typing error.
constexpr double kMaxCoord = 5000;
constexpr double kMaxSize = 2000;

// One list serves the whole program, not one per layout: a new Parse or a failed Load clears it,
// so a caller who wants the messages must read them before the next load.
std::vector<std::string>& Errors() {
  static std::vector<std::string> errors;
  return errors;
}

// Where each top-level key and each entry of its first list value start (lines
// from 1), found in one pass over the text: a file's entries are looked up by
// this, so reading a file stays linear in its size.
struct LineIndex {
  std::map<std::string, int> keys;
  std::map<std::string, std::vector<int>> entries;
};

LineIndex IndexLines(const std::string& text) {
  LineIndex ix;
  int line = 1, depth = 0;
  bool inString = false, escaped = false, expectEntry = false, keyPending = false;
  std::string token, key;
  std::vector<int>* list = nullptr;  // the entries of the top-level list being read
  for (char c : text) {
    if (inString) {
      // The character after a backslash is passed over, so an escaped quote does not end the
      // string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
        // Only a string directly in the root object can be a section key; strings in a section's
        // entries lie deeper.
        if (depth == 1 && !list) {
          keyPending = true;
          key = token;
        }
      } else {
        token += c;
      }
      if (c == '\n') ++line;
      continue;
    }
    if (c == '\n') {
      ++line;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') continue;
    // The first character that is not blank after the opening bracket or a comma starts an entry.
    // The closing bracket is excluded so that an empty list gets no entry.
    if (list && depth == 2 && expectEntry && c != ']') {
      list->push_back(line);
      expectEntry = false;
    }
    switch (c) {
      case '"':
        inString = true;
        token.clear();
        break;
      case ':':
        if (keyPending) ix.keys.emplace(key, line);  // the first one stays
        break;
      case '{':
      case '[':
        ++depth;
        if (c == '[' && depth == 2 && keyPending && !ix.entries.count(key)) {
          list = &ix.entries[key];
          expectEntry = true;
        }
        keyPending = false;
        break;
      case '}':
      case ']':
        // Tested before depth drops: the section's own closing bracket still stands at depth 2,
        // while brackets nested in its entries stand at 3 or more.
        if (list && depth == 2) list = nullptr;
        --depth;
        break;
      case ',':
        if (list && depth == 2) expectEntry = true;
        if (depth == 1) keyPending = false;
        break;
      default:
        break;
    }
  }
  return ix;
}

// The line where entry `index` of the top-level list `key` starts, or where the
// key itself is (index -1); 0 when not found.
int LineOf(const LineIndex& ix, const std::string& key, int index) {
  if (index < 0) {
    auto it = ix.keys.find(key);
    return it == ix.keys.end() ? 0 : it->second;
  }
  auto it = ix.entries.find(key);
  if (it == ix.entries.end() || static_cast<size_t>(index) >= it->second.size()) return 0;
  return it->second[static_cast<size_t>(index)];
}

// Counts the line breaks before the byte, so a byte on the first line gives 1; a position past the
// end stops at the last line.
int LineAtByte(const std::string& text, size_t byte) {
  int line = 1;
  for (size_t i = 0; i < text.size() && i < byte; ++i) line += text[i] == '\n';
  return line;
}

struct FileReader {
  std::string file;
  // Held by reference, so the string must outlive the reader.
  const std::string& text;
  LineIndex lines;

  // Gives messages such as layout.json:12: points[3] "Gate": needs at. A line of 0 means unknown
  // and leaves the number out.
  void Error(int line, const std::string& where, const std::string& why) const {
    Errors().push_back(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + where + ": " + why);
  }
};

// One JSON object being read: every field is taken by name, and what is left
// over at the end is an unknown field.
class Entry {
 public:
  // Keeps references to the reader and the JSON value, so both must outlive the entry. A value
  // that is not an object fails here; later reads then find no field and return their fallbacks.
  Entry(const FileReader& r, const json& j, std::string where, int line)
      : r_(r), j_(j), where_(std::move(where)), line_(line) {
    if (!j_.is_object()) Fail("not an object");
  }
  bool ok() const { return ok_; }
  const TownLayout::Origin origin() const { return {r_.file, line_}; }

  // Only marks and reports. Reading goes on with fallback values, so ok() must be asked before the
  // result is stored.
  void Fail(const std::string& why) {
    if (!ok_) return;  // one problem per entry is enough to find it
    ok_ = false;
    r_.Error(line_, where_, why);
  }

  // Looks without marking the field as taken, so Finish still reports it unless it is read as
  // well.
  bool Has(const char* key) const { return j_.is_object() && j_.contains(key); }

  // Adds the name to the place shown in messages, so it is read first: later problems then say
  // points[3] "Gate" and not just points[3].
  std::string Name(bool required = true) {
    std::string name = Str("name", required);
    if (!name.empty()) where_ += " \"" + name + "\"";
    return name;
  }

  // An empty text is an error even for an optional field; to get the fallback, the field has to be
  // left out.
  std::string Str(const char* key, bool required, const std::string& fallback = "") {
    const json* v = Take(key, required);
    if (!v) return fallback;
    if (!v->is_string() || v->get<std::string>().empty()) {
      Fail(std::string(key) + " must be a non-empty text");
      return fallback;
    }
    return v->get<std::string>();
  }

  // A single bad element fails the entry and gives back an empty list, not the names before it. An
  // empty list in the file passes, so callers that need names check the size themselves.
  std::vector<std::string> StrList(const char* key, bool required) {
    std::vector<std::string> out;
    const json* v = Take(key, required);
    if (!v) return out;
    if (!v->is_array()) {
      Fail(std::string(key) + " must be a list of names");
      return out;
    }
    for (const json& s : *v) {
      if (!s.is_string() || s.get<std::string>().empty()) {
        Fail(std::string(key) + " must be a list of names");
        return {};
      }
      out.push_back(s.get<std::string>());
    }
    return out;
  }

  float Num(const char* key, bool required, float fallback, double lo, double hi) {
    const json* v = Take(key, required);
    if (!v) return fallback;
    double d = 0;
    if (!Number(*v, key, lo, hi, d)) return fallback;
    return static_cast<float>(d);
  }

  int Int(const char* key, bool required, int fallback, int lo, int hi) {
    const json* v = Take(key, required);
    if (!v) return fallback;
    // A number written as 2.0 is stored as floating point and refused here, although its value is
    // whole.
    if (!v->is_number_integer()) {
      Fail(std::string(key) + " must be a whole number");
      return fallback;
    }
    // Compared as long long before the cast: 4294967297 squeezed into 32 bits first would become 1
    // and could pass.
    const auto n = v->get<long long>();
    if (n < lo || n > hi) {
      Fail(std::string(key) + " " + std::to_string(n) + " is out of range " + std::to_string(lo) + ".." +
           std::to_string(hi));
      return fallback;
    }
    return static_cast<int>(n);
  }

  bool Bool(const char* key, bool fallback) {
    const json* v = Take(key, false);
    if (!v) return fallback;
    if (!v->is_boolean()) {
      Fail(std::string(key) + " must be true or false");
      return fallback;
    }
    return v->get<bool>();
  }

  // Three numbers; sizes must be positive.
  engine::Vector3 Vec3(const char* key, bool required, const engine::Vector3& fallback, bool size = false) {
    const json* v = Take(key, required);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 3) {
      Fail(std::string(key) + " must be three numbers");
      return fallback;
    }
    double d[3];
    // A size component runs from 0.001 to kMaxSize, so zero and negative sizes fail; a position
    // component runs from -kMaxCoord to kMaxCoord.
    for (int i = 0; i < 3; ++i)
      if (!Number((*v)[i], key, size ? 0.001 : -kMaxCoord, size ? kMaxSize : kMaxCoord, d[i])) return fallback;
    return {static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2])};
  }

  // Two numbers (x, z).
  bool Vec2(const char* key, bool required, float& x, float& z) {
    const json* v = Take(key, required);
    if (!v) return false;
    if (!v->is_array() || v->size() != 2) {
      Fail(std::string(key) + " must be two numbers (x, z)");
      return false;
    }
    // Both numbers go into a local pair first, so x and z keep the caller's values unless both are
    // good.
    double d[2];
    for (int i = 0; i < 2; ++i)
      if (!Number((*v)[i], key, -kMaxCoord, kMaxCoord, d[i])) return false;
    x = static_cast<float>(d[0]);
    z = static_cast<float>(d[1]);
    return true;
  }

  engine::Color Rgb(const char* key, const engine::Color& fallback) {
    const json* v = Take(key, false);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 3) {
      Fail(std::string(key) + " must be three whole numbers 0..255");
      return fallback;
    }
    int c[3];
    for (int i = 0; i < 3; ++i) {
      const json& n = (*v)[i];
      if (!n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() > 255) {
        Fail(std::string(key) + " must be three whole numbers 0..255");
        return fallback;
      }
      c[i] = n.get<int>();
    }
    return engine::Color::FromRGB255(c[0], c[1], c[2]);
  }

  // Hands out the raw value and marks it as taken; its type is not tested, so that is left to the
  // caller.
  const json* Object(const char* key) { return Take(key, false); }

  // Call once every field was taken.
  void Finish() {
    // Reports the first key that no read asked for, which catches a misspelt optional field that
    // would otherwise fall back without a word. A read skipped under a condition turns its field
    // into an unknown one, so optional fields are taken outside conditions unless that is wanted,
    // as with "first" and "index" in ReadSeat.
    if (!ok_ || !j_.is_object()) return;
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!taken_.count(it.key())) {
        Fail("unknown field \"" + it.key() + "\"");
        return;
      }
  }

 private:
  const json* Take(const char* key, bool required) {
    // Marked even when the field is absent. The pointer returned leads into the JSON value and
    // lasts no longer than it does.
    taken_.insert(key);
    if (!j_.is_object() || !j_.contains(key)) {
      if (required) Fail(std::string("needs ") + key);
      return nullptr;
    }
    // Reading a missing key through a const json is undefined, so the contains test above must
    // come first.
    return &j_[key];
  }

  bool Number(const json& v, const char* key, double lo, double hi, double& out) {
    if (!v.is_number()) {
      Fail(std::string(key) + " must be numbers");
      return false;
    }
    out = v.get<double>();
    // Comes before the range test because a NaN is neither below lo nor above hi and would pass
    // it.
    if (!std::isfinite(out)) {
      Fail(std::string(key) + " is not a finite number");
      return false;
    }
    if (out < lo || out > hi) {
      Fail(std::string(key) + " " + v.dump() + " is out of range");
      return false;
    }
    return true;
  }

  const FileReader& r_;
  const json& j_;
  std::string where_;
  int line_;
  bool ok_ = true;
  std::set<std::string> taken_;
};

// This set and the four after it are the vocabulary of the files: a word not listed fails its
// entry, so a new kind has to be added here before a file can use it.
const std::set<std::string> kPointKinds = {"warp",  "refuge",   "home",   "move",   "patrol", "action", "food",
                                           "event", "pickup",   "car",    "parking", "kyodan", "board", "club",
                                           "ride",  "light",    "crossing", "spawn", "shop",  "police", "race",
                                           "crowd", "mover", "path", "segway", "traffic"};
const std::set<std::string> kSeatHeights = {"floor", "kneel", "low", "chair", "high"};
const std::set<std::string> kVolumeKinds = {"area", "walkstop", "gymdoor", "conveni", "yakuza", "police",
                                            "sushi", "shop", "shrine", "music", "event", "trophy",
                                            "trophyrun", "speedup", "trafficstop"};
const std::set<std::string> kChainKinds = {"move", "patrol", "ride", "race", "mover", "spline"};
const std::set<std::string> kBuildingUses = {"home", "shop", "school", "police", "public", "office", "ride"};

// One Loader fills one layout across several ReadFile calls, and Check runs after them. The Read
// methods share a pattern: take the fields, test how they fit together, call Finish for left-over
// fields, and store the result only if the entry is still ok.
class Loader {
 public:
  explicit Loader(TownLayout& out) : out_(out) {}

  // `main` is true for the layout's main file (ground, districts).
  bool ReadFile(const std::string& text, const std::string& file, bool main, std::vector<std::string>* districts) {
    // A false result means the text could not be used at all; true means it was read, though
    // single entries may have left problems in Errors().
    json root;
    try {
      root = json::parse(text, MakeCallback(file));
    } catch (const json::parse_error& e) {
      Errors().push_back(file + ":" + std::to_string(LineAtByte(text, e.byte)) + ": unreadable: " + e.what());
      return false;
    } catch (const json::exception& e) {
      // Number overflow ("1e400") and the like: find the number's line.
      std::string what = e.what();
      // The library's message quotes the number; its first occurrence in the text gives the line,
      // and 0 leaves the line out.
      int line = 0;
      if (auto q = what.find('\''); q != std::string::npos) {
        auto q2 = what.find('\'', q + 1);
        if (q2 != std::string::npos)
          if (auto at = text.find(what.substr(q + 1, q2 - q - 1)); at != std::string::npos) line = LineAtByte(text, at);
      }
      Errors().push_back(file + (line ? ":" + std::to_string(line) : "") + ": unreadable: " + what);
      return false;
    }
    // The parser would keep just one of two equal fields without complaint, so the callback
    // records the repeated key and the file is refused here.
    if (duplicateKey_.size()) {
      Errors().push_back(file + ": a field appears twice in one object: \"" + duplicateKey_ + "\"");
      return false;
    }
    if (!root.is_object()) {
      Errors().push_back(file + ": not a JSON object");
      return false;
    }
    out_.files.push_back(file);
    FileReader r{file, text, IndexLines(text)};
    std::set<std::string> known = {"areas", "zones", "buildings", "rooms", "doors", "blocks", "ramps", "seats",
                                   "beds", "points", "chains", "volumes", "waypoints", "spawns",
                                   "crowd", "figures", "movers"};
    // In a district file these two are not known, so a ground or districts section there is
    // reported as unknown.
    if (main) known.insert({"ground", "districts"});
    // An unknown section does not stop the reading, so one run can show the problems of the other
    // sections too.
    for (auto it = root.begin(); it != root.end(); ++it)
      if (!known.count(it.key())) r.Error(LineOf(r.lines, it.key(), -1), it.key(), "unknown section");
    if (main && root.contains("ground")) {
      Entry e(r, root["ground"], "ground", LineOf(r.lines, "ground", -1));
      out_.hasGround = ReadBox(e, out_.ground);
    }
    if (main && root.contains("districts")) {
      // Entry reads the fields of an object, so the bare list is wrapped in one; wrapped must stay
      // alive as long as e, which refers to it.
      const json wrapped = json::object({{"districts", root["districts"]}});
      Entry e(r, wrapped, "districts", LineOf(r.lines, "districts", -1));
      *districts = e.StrList("districts", true);
      e.Finish();
    }
    // An entry may name something in a later section or in another file, because names are
    // resolved in Check and not while reading.
    List(r, root, "areas", [&](Entry& e) { ReadArea(e); });
    List(r, root, "zones", [&](Entry& e) { ReadZone(e); });
    List(r, root, "buildings", [&](Entry& e) { ReadBuilding(e); });
    List(r, root, "rooms", [&](Entry& e) { ReadRoom(e); });
    List(r, root, "doors", [&](Entry& e) { ReadDoor(e); });
    List(r, root, "blocks", [&](Entry& e) {
      TownLayout::Box b;
      if (ReadBox(e, b)) out_.blocks.push_back(b);
    });
    List(r, root, "ramps", [&](Entry& e) { ReadRamp(e); });
    List(r, root, "seats", [&](Entry& e) { ReadSeat(e); });
    List(r, root, "beds", [&](Entry& e) { ReadBed(e); });
    List(r, root, "points", [&](Entry& e) { ReadPoint(e); });
    List(r, root, "chains", [&](Entry& e) { ReadChain(e); });
    List(r, root, "volumes", [&](Entry& e) { ReadVolume(e); });
    List(r, root, "waypoints", [&](Entry& e) { ReadWaypoint(e); });
    List(r, root, "spawns", [&](Entry& e) { ReadSpawn(e); });
    List(r, root, "crowd", [&](Entry& e) { ReadCrowd(e); });
    List(r, root, "figures", [&](Entry& e) { ReadFigure(e); });
    List(r, root, "movers", [&](Entry& e) { ReadMover(e); });
    return true;
  }

  // Names, references and the town as a whole, once every file is read.
  void Check(const std::string& mainFile) {
    auto err = [](const TownLayout::Origin& o, const std::string& where, const std::string& why) {
      Errors().push_back(o.file + (o.line ? ":" + std::to_string(o.line) : "") + ": " + where + ": " + why);
    };
    if (!out_.hasGround) Errors().push_back(mainFile + ": the town has no ground");
    if (out_.spawns.empty()) Errors().push_back(mainFile + ": the town has no spawns");

    // All sections share one set of names, so a door and a point both called "Gate" clash. The
    // first is entered in names with its kind; the later one is reported with the file and line of
    // the first.
    std::map<std::string, TownLayout::Origin> seen;
    auto name = [&](const std::string& n, const std::string& kind, const TownLayout::Origin& o) {
      auto [it, fresh] = seen.emplace(n, o);
      if (!fresh)
        err(o, kind + " \"" + n + "\"",
            "duplicate name (first in " + it->second.file + ":" + std::to_string(it->second.line) + ")");
      else
        out_.names[n] = kind;
    };
    if (out_.hasGround) name(out_.ground.name, "ground", out_.ground.origin);
    for (auto& a : out_.areas) name(a.name, "area", a.origin);
    for (auto& z : out_.zones) name(z.name, "zone", z.origin);
    for (auto& b : out_.buildings) name(b.name, "building", b.origin);
    for (auto& r : out_.rooms) name(r.name, "room", r.origin);
    for (auto& d : out_.doors) name(d.name, "door", d.origin);
    for (auto& b : out_.blocks) name(b.name, "block", b.origin);
    for (auto& r : out_.ramps) name(r.name, "ramp", r.origin);
    for (auto& s : out_.seats) name(s.name, "seat", s.origin);
    for (auto& b : out_.beds) name(b.name, "bed", b.origin);
    for (auto& p : out_.points) name(p.name, "point", p.origin);
    for (auto& c : out_.chains) name(c.name, "chain", c.origin);
    for (auto& v : out_.volumes) name(v.name, "volume", v.origin);
    for (auto& w : out_.waypoints) name(w.name, "waypoint", w.origin);
    for (auto& s : out_.spawns) name(s.name, "spawn", s.origin);
    for (auto& c : out_.crowd) name(c.name, "crowd member", c.origin);
    for (auto& f : out_.figures) name(f.name, "figure", f.origin);
    for (auto& m : out_.movers) name(m.name, "mover", m.origin);

    // A name counts only with the right kind: a chain that lists an area's name gets "unknown
    // point".
    auto is = [&](const std::string& n, const char* kind) {
      auto it = out_.names.find(n);
      return it != out_.names.end() && it->second == kind;
    };
    for (auto& b : out_.blocks)
      if (!b.area.empty() && !is(b.area, "area")) err(b.origin, "block \"" + b.name + "\"", "unknown area \"" + b.area + "\"");
    for (auto& b : out_.buildings) {
      const std::string where = "building \"" + b.name + "\"";
      if (!b.area.empty() && !is(b.area, "area")) err(b.origin, where, "unknown building area \"" + b.area + "\"");
      if (b.roof && b.open) err(b.origin, where, "an open building has no roof to walk on");
      // The distance from the centre must be strictly less than half the size: with centre x 10
      // and size 8, x must lie between 6 and 14, and a point on the wall line fails. Height is not
      // compared.
      const float hx = b.size.x / 2, hz = b.size.z / 2;
      if (std::fabs(b.inside.x - b.center.x) >= hx || std::fabs(b.inside.z - b.center.z) >= hz)
        err(b.origin, where, "the inside point is not inside the building");
      bool groundDoor = false;
      for (auto& d : out_.doors) groundDoor = groundDoor || (d.building == b.name && d.floor == 0);
      if (!groundDoor) err(b.origin, where, "no door on the ground floor: nobody can get in");
    }
    for (auto& r : out_.rooms) {
      const std::string where = "room \"" + r.name + "\"";
      const TownLayout::Building* b = out_.FindBuilding(r.building);
      if (!b) {
        err(r.origin, where, "unknown building \"" + r.building + "\"");
        continue;
      }
      // Floors count from 0 and a roof adds one: with 2 floors a room may be on 0 or 1, and with a
      // roof also on 2. Doors do not get that extra floor.
      if (r.floor >= b->floors + (b->roof ? 1 : 0)) err(r.origin, where, "floor " + std::to_string(r.floor) + " is above the building");
      // One centimetre of slack lets a room share its building's edge despite rounding.
      const float e = 0.01f;
      if (r.xMin < b->center.x - b->size.x / 2 - e || r.xMax > b->center.x + b->size.x / 2 + e ||
          r.zMin < b->center.z - b->size.z / 2 - e || r.zMax > b->center.z + b->size.z / 2 + e)
        err(r.origin, where, "reaches outside its building");
    }
    for (auto& d : out_.doors) {
      // The tests form a chain, so one door gives at most one message here, and InWall runs only
      // with a building that exists and a floor it has.
      const std::string where = "door \"" + d.name + "\"";
      const TownLayout::Building* b = out_.FindBuilding(d.building);
      if (!b)
        err(d.origin, where, "unknown building \"" + d.building + "\"");
      else if (d.floor >= b->floors)
        err(d.origin, where, "floor " + std::to_string(d.floor) + " is above the building");
      else if (!InWall(*b, d))
        err(d.origin, where, "is not in a wall of its building or of a room on its floor");
    }
    // Naming a room is optional, so an empty name passes.
    auto room = [&](const std::string& r, const TownLayout::Origin& o, const std::string& where) {
      if (!r.empty() && !is(r, "room")) err(o, where, "unknown room \"" + r + "\"");
    };
    for (auto& s : out_.seats) room(s.room, s.origin, "seat \"" + s.name + "\"");
    for (auto& b : out_.beds) room(b.room, b.origin, "bed \"" + b.name + "\"");
    for (auto& p : out_.points) room(p.room, p.origin, "point \"" + p.name + "\"");
    for (auto& c : out_.chains)
      for (auto& p : c.points)
        if (!is(p, "point")) err(c.origin, "chain \"" + c.name + "\"", "unknown point \"" + p + "\"");
    for (auto& p : out_.points)
      if (p.kind == "traffic" && !is(p.waypoint, "waypoint"))
        err(p.origin, "point \"" + p.name + "\"", "unknown waypoint \"" + p.waypoint + "\"");
    for (auto& v : out_.volumes) {
      // A trafficstop must have a crossing and a light group, a walkstop only once it names a
      // target. num defaults to 0, so leaving it out fails the test below.
      if (v.kind != "trafficstop" && (v.kind != "walkstop" || v.target.empty())) continue;
      const std::string where = "volume \"" + v.name + "\"";
      const TownLayout::Point* crossing = out_.FindPoint(v.target);
      if (v.num != 1 && v.num != 2)
        err(v.origin, where, "\"num\" must be the light group, 1 or 2");
      else if (!crossing || crossing->kind != "crossing")
        err(v.origin, where, "\"target\" must name a crossing point, not \"" + v.target + "\"");
    }
    for (auto& w : out_.waypoints)
      for (auto& n : w.next) {
        if (!is(n, "waypoint")) err(w.origin, "waypoint \"" + w.name + "\"", "unknown next waypoint \"" + n + "\"");
        if (n == w.name) err(w.origin, "waypoint \"" + w.name + "\"", "leads to itself");
      }
    // Seat and point arrays: one entry per slot.
    std::map<std::string, std::set<int>> slots;
    // Seats and points fill the same slot table, so a seat and a point cannot both take slot 3 of
    // one array. Entries without an array hold no slot.
    auto slot = [&](const std::string& array, int index, const TownLayout::Origin& o, const std::string& where) {
      if (array.empty()) return;
      if (!slots[array].insert(index).second)
        err(o, where, array + " slot " + std::to_string(index) + " is taken twice");
    };
    CheckCrowd(err);
    for (auto& s : out_.seats) slot(s.array, s.index, s.origin, "seat \"" + s.name + "\"");
    for (auto& p : out_.points) slot(p.array, p.index, p.origin, "point \"" + p.name + "\"");
  }

 private:
  // Every member has a seat in each district array, standing in that district;
  // a template names a patrol route that exists; the arrays hold no seat past the crowd.
  template <class Err>
  void CheckCrowd(Err& err) {
    // The index of a crowd point is the member's position in the crowd list, not its num. Together
    // with the slot test in Check this leaves exactly one seat per member in each array: 40
    // members need slots 0 to 39 in all three.
    const auto& arrays = TownLayout::CrowdArrays();
    for (const auto& p : out_.points) {
      const std::string where = "point \"" + p.name + "\"";
      const bool crowd = p.kind == "crowd";
      if (!crowd && (!p.patrol.empty() || !p.greeting.empty()))
        err(p.origin, where, "only crowd points take \"patrol\" and \"greeting\"");
      if (!crowd) continue;
      if (std::find(arrays.begin(), arrays.end(), p.array) == arrays.end()) {
        err(p.origin, where, "a crowd point fills AI_Yuhodo, AI_Jutaku or AI_Yuenchi, not \"" + p.array + "\"");
        continue;
      }
      if (p.index >= static_cast<int>(out_.crowd.size()))
        err(p.origin, where, p.array + " slot " + std::to_string(p.index) + " has no crowd member");
      // AI_Yuhodo without its first three letters gives the area Yuhodo. When the town has no area
      // of that name the position is not tested; a point on the edge counts as inside.
      const TownLayout::Area* a = out_.FindArea(p.array.substr(3));
      if (a && (p.position.x < a->xMin || p.position.x > a->xMax || p.position.z < a->zMin || p.position.z > a->zMax))
        err(p.origin, where, "stands outside the area " + a->name);
      if (!p.patrol.empty()) {
        const TownLayout::Chain* c = out_.FindChain(p.patrol);
        if (!c || c->kind != "patrol") err(p.origin, where, "unknown patrol route \"" + p.patrol + "\"");
      }
    }
    // Maps a member's num to its first owner, whose name goes into the message when a second
    // member uses the same number.
    std::map<int, std::string> nums;
    for (const auto& c : out_.crowd)
      if (auto [it, fresh] = nums.emplace(c.num, c.name); !fresh)
        err(c.origin, "crowd member \"" + c.name + "\"", "number " + std::to_string(c.num) + " is " + it->second + "'s");
    for (size_t i = 0; i < out_.crowd.size(); ++i)
      for (const std::string& array : arrays)
        if (!out_.CrowdSeat(array, static_cast<int>(i)))
          err(out_.crowd[i].origin, "crowd member \"" + out_.crowd[i].name + "\"", "has no seat in " + array);
    for (const auto& m : out_.movers) {
      const TownLayout::Chain* c = out_.FindChain(m.chain);
      if (!c || c->kind != "mover") err(m.origin, "mover \"" + m.name + "\"", "unknown mover chain \"" + m.chain + "\"");
    }
  }

  // The door lies on a wall line running along its axis: the building's own or a walled room's.
  bool InWall(const TownLayout::Building& b, const TownLayout::Door& d) const {
    // along runs with the wall, across is square to it. For a building centred on 0 with size 10
    // by 8, an x door at x 2, z 4.1 is 0.1 off the wall at z 4 and lies between -5 and 5, so it
    // passes; at z 4.5 it is beyond the 0.35 allowed.
    const float along = d.axis == 'x' ? d.x : d.z, across = d.axis == 'x' ? d.z : d.x;
    auto on = [&](float fixed, float a, float c) { return std::fabs(across - fixed) <= 0.35f && along > a && along < c; };
    const float x0 = b.center.x - b.size.x / 2, x1 = b.center.x + b.size.x / 2;
    const float z0 = b.center.z - b.size.z / 2, z1 = b.center.z + b.size.z / 2;
    if (d.axis == 'x' ? (on(z0, x0, x1) || on(z1, x0, x1)) : (on(x0, z0, z1) || on(x1, z0, z1))) return true;
    for (const TownLayout::Room& r : out_.rooms) {
      // Only walled rooms on the door's own floor count, as a room without walls has no line to
      // hold a door.
      if (r.building != b.name || r.floor != d.floor || !r.walls) continue;
      if (d.axis == 'x' ? (on(r.zMin, r.xMin, r.xMax) || on(r.zMax, r.xMin, r.xMax))
                        : (on(r.xMin, r.zMin, r.zMax) || on(r.xMax, r.zMin, r.zMax)))
        return true;
    }
    return false;
  }

  // Clears what the last file left behind and returns a callback tied to this Loader, which must
  // outlive the parse. The same field name in two different objects is fine; only a repeat within
  // one object is caught.
  json::parser_callback_t MakeCallback(const std::string&) {
    duplicateKey_.clear();
    keys_.clear();
    return [this](int, json::parse_event_t event, json& parsed) {
      switch (event) {
        case json::parse_event_t::object_start:
          keys_.emplace_back();
          break;
        case json::parse_event_t::object_end:
          if (!keys_.empty()) keys_.pop_back();
          break;
        case json::parse_event_t::key:
          // insert reports false for a key already in the set; the test for an empty duplicateKey_
          // keeps the first repeat found.
          if (!keys_.empty() && !keys_.back().insert(parsed.get<std::string>()).second && duplicateKey_.empty())
            duplicateKey_ = parsed.get<std::string>();
          break;
        default:
          break;
      }
      // Returning true keeps the parsed value; the callback only watches.
      return true;
    };
  }

  template <class F>
  void List(const FileReader& r, const json& root, const char* key, F read) {
    // A file need not have each section, so a missing one is no problem.
    if (!root.contains(key)) return;
    const json& list = root[key];
    if (!list.is_array()) {
      r.Error(LineOf(r.lines, key, -1), key, "must be a list");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      // Positions in messages count from 0, so the first element is areas[0]. An element that is
      // not an object is reported and passed over while the rest are still read.
      Entry e(r, list[i], std::string(key) + "[" + std::to_string(i) + "]", LineOf(r.lines, key, static_cast<int>(i)));
      if (e.ok()) read(e);
    }
  }

  // Serves both the ground and the blocks and leaves storing to the caller, who must look at the
  // result because b is filled even on failure.
  bool ReadBox(Entry& e, TownLayout::Box& b) {
    b.name = e.Name();
    b.area = e.Str("area", false);
    b.center = e.Vec3("center", true, {});
    b.size = e.Vec3("size", true, {1, 1, 1}, true);
    b.yaw = e.Num("yaw", false, 0, -360, 360);
    b.pitch = e.Num("pitch", false, 0, -60, 60);
    b.walkable = e.Bool("walkable", true);
    b.solid = e.Bool("solid", true);
    b.color = e.Rgb("color", engine::Color::gray());
    b.origin = e.origin();
    e.Finish();
    return e.ok();
  }

  void ReadArea(Entry& e) {
    TownLayout::Area a;
    a.name = e.Name();
    a.xMin = e.Num("xMin", true, 0, -kMaxCoord, kMaxCoord);
    a.xMax = e.Num("xMax", true, 0, -kMaxCoord, kMaxCoord);
    a.zMin = e.Num("zMin", true, 0, -kMaxCoord, kMaxCoord);
    a.zMax = e.Num("zMax", true, 0, -kMaxCoord, kMaxCoord);
    a.color = e.Rgb("color", engine::Color::gray());
    a.origin = e.origin();
    // Equal limits fail too, so a stored area has a real width and depth.
    if (e.ok() && (a.xMin >= a.xMax || a.zMin >= a.zMax)) e.Fail("the box is empty (min not below max)");
    e.Finish();
    if (e.ok()) out_.areas.push_back(a);
  }

  void ReadZone(Entry& e) {
    TownLayout::Zone z;
    z.name = e.Name();
    z.min = e.Vec3("min", true, {});
    z.max = e.Vec3("max", true, {});
    z.origin = e.origin();
    // A zone is a box in three directions, so its height must be real as well.
    if (e.ok() && (z.min.x >= z.max.x || z.min.y >= z.max.y || z.min.z >= z.max.z))
      e.Fail("the box is empty (min not below max)");
    e.Finish();
    if (e.ok()) out_.zones.push_back(z);
  }

  void ReadBuilding(Entry& e) {
    TownLayout::Building b;
    b.name = e.Name();
    b.area = e.Str("area", false);
    b.center = e.Vec3("center", true, {});
    b.size = e.Vec3("size", true, {1, 1, 1}, true);
    b.use = e.Str("use", true);
    b.floors = e.Int("floors", false, 1, 1, 8);
    b.roof = e.Bool("roof", false);
    b.open = e.Bool("open", false);
    b.inside = e.Vec3("inside", true, {});
    b.color = e.Rgb("color", engine::Color::gray());
    b.origin = e.origin();
    if (e.ok() && !kBuildingUses.count(b.use)) e.Fail("unknown use \"" + b.use + "\"");
    if (e.ok() && b.storey() < 2.6f) e.Fail("storeys lower than 2.6 m leave no head room");
    e.Finish();
    if (e.ok()) out_.buildings.push_back(b);
  }

  void ReadRamp(Entry& e) {
    TownLayout::Ramp r;
    r.name = e.Name();
    r.from = e.Vec3("from", true, {});
    r.to = e.Vec3("to", true, {});
    r.width = e.Num("width", false, 3, 1.2, 40);
    r.color = e.Rgb("color", engine::Color::FromRGB255(170, 170, 165));
    r.origin = e.origin();
    if (e.ok()) {
      const engine::Vector3 d = r.to - r.from;
      // The climb is measured against the level distance: over a run of 10 m a ramp may rise or
      // fall by at most 6 m, and a slope of 0.6 is about 31 degrees.
      const float run = std::sqrt(d.x * d.x + d.z * d.z);
      if (run < 1) e.Fail("a ramp needs at least 1 m of run");
      else if (std::fabs(d.y) > run * 0.6f) e.Fail("too steep to walk (more than 31 degrees)");
    }
    e.Finish();
    if (e.ok()) out_.ramps.push_back(r);
  }

  void ReadRoom(Entry& e) {
    TownLayout::Room r;
    r.name = e.Name();
    r.building = e.Str("building", true);
    r.floor = e.Int("floor", false, 0, 0, 8);
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    e.Vec2("min", true, x0, z0);
    e.Vec2("max", true, x1, z1);
    r.xMin = x0, r.zMin = z0, r.xMax = x1, r.zMax = z1;
    r.walls = e.Bool("walls", true);
    r.group = e.Str("group", false);
    r.color = e.Rgb("color", engine::Color::FromRGB255(200, 190, 170));
    r.origin = e.origin();
    if (e.ok() && (x0 >= x1 || z0 >= z1)) e.Fail("the room is empty (min not below max)");
    e.Finish();
    if (e.ok()) out_.rooms.push_back(r);
  }

  void ReadDoor(Entry& e) {
    TownLayout::Door d;
    d.name = e.Name();
    d.building = e.Str("building", true);
    d.floor = e.Int("floor", false, 0, 0, 8);
    e.Vec2("at", true, d.x, d.z);
    d.width = e.Num("width", false, 1.6f, 1.2, 12);
    const std::string axis = e.Str("axis", true);
    if (e.ok() && axis != "x" && axis != "z") e.Fail("axis must be \"x\" or \"z\" (the wall's direction)");
    // The 'x' only fills in for a missing axis, where the entry has already failed; InWall
    // compares this one letter.
    d.axis = axis.empty() ? 'x' : axis[0];
    d.swing = e.Bool("swing", false);
    d.origin = e.origin();
    e.Finish();
    if (e.ok()) out_.doors.push_back(d);
  }

  // A seat, or a grid of seats filling consecutive slots of an array.
  void ReadSeat(Entry& e) {
    // A seat has a name, an array or both. Without a name the array is required because the name
    // is made from it, and naming an array in turn makes the slot number required.
    TownLayout::Seat s;
    const bool named = e.Has("name");
    if (named) s.name = e.Name();
    s.array = e.Str("array", !named);
    s.room = e.Str("room", false);
    s.position = e.Vec3("at", true, {});
    s.yaw = e.Num("yaw", false, 0, -360, 360);
    s.height = e.Str("height", false, "chair");
    s.desk = e.Bool("desk", false);
    s.origin = e.origin();
    if (e.ok() && !kSeatHeights.count(s.height)) e.Fail("unknown height class \"" + s.height + "\"");
    const json* grid = e.Object("grid");
    int cols = 1, rows = 1;
    float dx = 0, dz = 0;
    if (grid) {
      if (named) e.Fail("a grid of seats takes its names from its array");
      // The inner reader lends the seat's file and line to the grid's own fields. A bad grid can
      // give two messages: the exact one from g and the one that fails the seat.
      FileReader r{s.origin.file, "", {}};
      Entry g(r, *grid, "grid", s.origin.line);
      cols = g.Int("cols", true, 1, 1, 40);
      rows = g.Int("rows", true, 1, 1, 40);
      g.Vec2("step", true, dx, dz);
      g.Finish();
      if (!g.ok()) e.Fail("grid needs cols, rows and step (x, z)");
    }
    // A grid calls its starting slot "first", a single seat "index"; the other word is reported as
    // an unknown field. Without an array the slot stays -1.
    s.index = e.Int(grid ? "first" : "index", !s.array.empty(), -1, 0, 999);
    e.Finish();
    if (!e.ok()) return;
    // Slots go row by row: with first 10, 4 cols and 3 rows, row 1, column 2 gets 10 + 4 + 2 = 16,
    // and the grid fills 10 to 21. The step follows the world's x and z and is not turned by yaw.
    // A single seat passes through here as a grid of 1 by 1.
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        TownLayout::Seat one = s;
        if (!s.array.empty()) one.index = s.index + r * cols + c;
        if (!named) one.name = s.array + "_" + std::to_string(one.index);
        one.position = s.position + engine::Vector3{dx * static_cast<float>(c), 0, dz * static_cast<float>(r)};
        out_.seats.push_back(one);
      }
  }

  void ReadBed(Entry& e) {
    TownLayout::Bed b;
    b.name = e.Name();
    b.room = e.Str("room", false);
    b.position = e.Vec3("at", true, {});
    b.yaw = e.Num("yaw", false, 0, -360, 360);
    b.origin = e.origin();
    e.Finish();
    if (e.ok()) out_.beds.push_back(b);
  }

  void ReadPoint(Entry& e) {
    TownLayout::Point p;
    p.name = e.Name();
    p.kind = e.Str("kind", true);
    p.array = e.Str("array", false);
    p.index = e.Int("index", !p.array.empty(), -1, 0, 999);
    p.room = e.Str("room", false);
    p.position = e.Vec3("at", true, {});
    p.yaw = e.Num("yaw", false, 0, -360, 360);
    p.patrol = e.Str("patrol", false);
    p.greeting = e.Str("greeting", false);
    p.car = e.Str("car", false);
    p.mine = e.Bool("mine", false);
    p.health = e.Num("health", false, 0, 0, 1e6);
    // Read after kind, since only a traffic point is required to have it.
    p.waypoint = e.Str("waypoint", p.kind == "traffic");
    p.origin = e.origin();
    if (e.ok() && !kPointKinds.count(p.kind)) e.Fail("unknown point kind \"" + p.kind + "\"");
    // health defaults to 0, so a car whose health is left out fails the last of these tests. Only
    // the first misfit is reported.
    if (e.ok() && !p.car.empty()) {
      if (p.kind != "parking" && p.kind != "traffic") e.Fail("only a parking point holds a car");
      else if (!packages::vehicle::VehicleTuning::Shipped().KindOfCar(p.car)) e.Fail("no car kind for \"" + p.car + "\"");
      else if (p.health <= 0) e.Fail("a parked car needs its health");
    }
    // A parking point may stay empty, a traffic point may not.
    if (e.ok() && p.kind == "traffic" && p.car.empty()) e.Fail("a traffic point needs its car");
    if (e.ok() && p.kind != "traffic" && !p.waypoint.empty()) e.Fail("only a traffic point starts at a waypoint");
    e.Finish();
    if (e.ok()) out_.points.push_back(p);
  }

  void ReadChain(Entry& e) {
    TownLayout::Chain c;
    c.name = e.Name();
    c.kind = e.Str("kind", true);
    c.points = e.StrList("points", true);
    c.origin = e.origin();
    if (e.ok() && !kChainKinds.count(c.kind)) e.Fail("unknown chain kind \"" + c.kind + "\"");
    // BuildMovers takes the first point of a chain without a test and leans on this.
    if (e.ok() && c.points.size() < 2) e.Fail("a chain needs at least two points");
    e.Finish();
    if (e.ok()) out_.chains.push_back(c);
  }

  void ReadVolume(Entry& e) {
    TownLayout::Volume v;
    v.name = e.Name();
    v.kind = e.Str("kind", true);
    v.target = e.Str("target", false);
    v.num = e.Int("num", false, 0, 0, 99);
    v.speed = e.Num("speed", false, 1, 0.05, 20);
    v.center = e.Vec3("center", true, {});
    v.size = e.Vec3("size", true, {1, 1, 1}, true);
    v.origin = e.origin();
    if (e.ok() && !kVolumeKinds.count(v.kind)) e.Fail("unknown volume kind \"" + v.kind + "\"");
    // A trophy volume names the trophy it clears.
    if (e.ok() && (v.kind == "trophy" || v.kind == "trophyrun") && !game::Trophy::FromName(v.target))
      e.Fail("\"target\" must name a trophy, not \"" + v.target + "\"");
    e.Finish();
    if (e.ok()) out_.volumes.push_back(v);
  }

  void ReadWaypoint(Entry& e) {
    TownLayout::Waypoint w;
    w.name = e.Name();
    w.position = e.Vec3("at", true, {});
    w.next = e.StrList("next", true);
    w.origin = e.origin();
    // StrList lets an empty list through, so it is refused here.
    if (e.ok() && w.next.empty()) e.Fail("a waypoint needs at least one next waypoint");
    e.Finish();
    if (e.ok()) out_.waypoints.push_back(w);
  }

  void ReadCrowd(Entry& e) {
    TownLayout::CrowdMember c;
    c.name = e.Name();
    c.num = e.Int("num", true, 0, 1, 150);
    // Body reads 1 as a woman and 0 as a man.
    c.sex = e.Int("sex", true, 0, 0, 1);
    c.origin = e.origin();
    e.Finish();
    if (e.ok()) out_.crowd.push_back(c);
  }

  void ReadFigure(Entry& e) {
    TownLayout::Figure f;
    f.name = e.Name();
    f.sex = e.Int("sex", true, 0, 0, 1);
    f.position = e.Vec3("at", true, {});
    f.yaw = e.Num("yaw", false, 0, -360, 360);
    f.longTalk = e.Bool("longTalk", false);
    f.generic = e.Str("generic", false);
    if (const json* fr = e.Object("freeze")) {
      // Set before the flags are looked at, so an empty object counts as frozen too.
      f.frozen = true;
      if (!fr->is_object()) {
        e.Fail("freeze must be an object of flags");
      } else {
        // A flag reaches the map only with a known name and a true or false value. BuildFigures
        // passes the names on to SetFlag unchanged, so the list must hold names SetFlag
        // understands.
        const auto& known = TownLayout::FreezeFlags();
        for (auto it = fr->begin(); it != fr->end(); ++it) {
          if (std::find(known.begin(), known.end(), it.key()) == known.end())
            e.Fail("unknown freeze flag \"" + it.key() + "\"");
          else if (!it->is_boolean())
            e.Fail("freeze flag " + it.key() + " must be true or false");
          else
            f.freeze[it.key()] = it->get<bool>();
        }
      }
    }
    f.origin = e.origin();
    e.Finish();
    if (e.ok()) out_.figures.push_back(f);
  }

  void ReadMover(Entry& e) {
    TownLayout::Mover m;
    m.name = e.Name();
    m.chain = e.Str("chain", true);
    m.speed = e.Num("speed", false, 1, 0.01, 100);
    m.skipFrame = e.Int("skipFrame", false, 10, 0, 1000);
    m.loop = e.Bool("loop", false);
    m.lookAt = e.Bool("lookAt", false);
    m.size = e.Vec3("size", false, {1, 1, 1}, true);
    m.color = e.Rgb("color", engine::Color::gray());
    m.origin = e.origin();
    e.Finish();
    if (e.ok()) out_.movers.push_back(m);
  }

  void ReadSpawn(Entry& e) {
    TownLayout::Spawn s;
    s.name = e.Name();
    s.position = e.Vec3("position", true, {});
    s.yaw = e.Num("yaw", false, 0, -360, 360);
    s.origin = e.origin();
    e.Finish();
    if (e.ok()) out_.spawns.push_back(s);
  }

  TownLayout& out_;
  std::string duplicateKey_;
  // One set of field names for each object the parser is currently inside, the innermost last.
  std::vector<std::set<std::string>> keys_;
};

template <class T>
const T* FindByName(const std::vector<T>& list, const std::string& name) {
  // A linear search that gives a pointer into the list: it holds until the list changes or the
  // layout is reset. An unknown name gives null.
  for (const T& t : list)
    if (t.name == name) return &t;
  return nullptr;
}

// Success means no message was added since errorsBefore. On failure out is emptied so that no
// half-read town can be built from it, while the messages stay for LastErrors.
bool Finish(TownLayout& out, size_t errorsBefore) {
  if (Errors().size() == errorsBefore) return true;
  for (size_t i = errorsBefore; i < Errors().size(); ++i) engine::Debug::LogError(Errors()[i]);
  engine::Debug::LogError("the town layout has " + std::to_string(Errors().size() - errorsBefore) +
                          " problem(s); the town is not built");
  out = TownLayout{};
  return false;
}

}  // namespace

const TownLayout::Spawn* TownLayout::FindSpawn(const std::string& name) const { return FindByName(spawns, name); }
const TownLayout::Area* TownLayout::FindArea(const std::string& name) const { return FindByName(areas, name); }
const TownLayout::Zone* TownLayout::FindZone(const std::string& name) const { return FindByName(zones, name); }
const TownLayout::Building* TownLayout::FindBuilding(const std::string& name) const {
  return FindByName(buildings, name);
}
const TownLayout::Room* TownLayout::FindRoom(const std::string& name) const { return FindByName(rooms, name); }
const TownLayout::Point* TownLayout::FindPoint(const std::string& name) const { return FindByName(points, name); }
const TownLayout::Seat* TownLayout::FindSeat(const std::string& name) const { return FindByName(seats, name); }
const TownLayout::Chain* TownLayout::FindChain(const std::string& name) const { return FindByName(chains, name); }

// Returns null when no crowd point fills that slot, so callers must test the result.
const TownLayout::Point* TownLayout::CrowdSeat(const std::string& array, int index) const {
  for (const Point& p : points)
    if (p.kind == "crowd" && p.array == array && p.index == index) return &p;
  return nullptr;
}

// The order counts: BuildCrowd pairs these names by position with the manager's lists and takes
// the first as the seat where a member waits.
const std::vector<std::string>& TownLayout::CrowdArrays() {
  static const std::vector<std::string> kArrays = {"AI_Yuhodo", "AI_Jutaku", "AI_Yuenchi"};
  return kArrays;
}

const std::vector<std::string>& TownLayout::FreezeFlags() {
  static const std::vector<std::string> kFlags = {"RigidbodyFreeze", "RigidbodyCCOFF",       "AIOFF",
                                                  "IsRenderOFF",     "MeshON",               "AnimatorOFF",
                                                  "ColliderONAfterStart", "GenericAnimeON", "CharacterIK_OFF",
                                                  "MaxFriction",     "RigidbodyOFF"};
  return kFlags;
}

// An unknown room gives an empty text.
std::string TownLayout::BuildingOf(const std::string& room) const {
  const Room* r = FindRoom(room);
  return r ? r->building : std::string();
}

// An unknown room or building gives 0, which a caller cannot tell from a floor that lies at height
// 0.
float TownLayout::RoomFloorY(const std::string& room) const {
  const Room* r = FindRoom(room);
  const Building* b = r ? FindBuilding(r->building) : nullptr;
  return b ? b->FloorY(r->floor) : 0.0f;
}

const std::vector<std::string>& TownLayout::LastErrors() { return Errors(); }

// For a town held in one text: the map has no other files, so a district listed in it is reported
// as not found.
bool TownLayout::Parse(const std::string& text, const std::string& file, TownLayout& out) {
  return Parse(std::map<std::string, std::string>{{file, text}}, file, out);
}

bool TownLayout::Parse(const std::map<std::string, std::string>& texts, const std::string& file, TownLayout& out) {
  // Emptied before reading, so nothing of an earlier town is left in out whether this succeeds or
  // not.
  out = TownLayout{};
  Errors().clear();
  Loader loader(out);
  std::vector<std::string> districts;
  auto main = texts.find(file);
  if (main == texts.end()) {
    Errors().push_back(file + ": not found in the data folder");
    return Finish(out, 0);
  }
  if (loader.ReadFile(main->second, file, true, &districts)) {
    // District files sit beside the main file.
    const std::string folder = file.substr(0, file.find_last_of('/') + 1);
    std::set<std::string> read;
    for (const std::string& d : districts) {
      // A main file "town/main.json" gives the folder "town/". Without a slash, npos + 1 wraps to
      // 0 and the folder is empty, so the district name stands alone.
      const std::string path = folder + d;
      if (!read.insert(path).second) {
        Errors().push_back(file + ": districts: \"" + d + "\" is listed twice");
        continue;
      }
      auto it = texts.find(path);
      if (it == texts.end()) {
        Errors().push_back(file + ": districts: \"" + d + "\" not found in the data folder");
        continue;
      }
      // The result is not needed: a file that failed has left a message, and the test below looks
      // at the list.
      loader.ReadFile(it->second, path, false, nullptr);
    }
    // Left out after a reading problem: entries that failed were not stored, and references to
    // them would bring further, misleading messages.
    if (Errors().empty()) loader.Check(file);
  }
  return Finish(out, 0);
}

bool TownLayout::Load(const std::string& resourcePath, TownLayout& out) {
  auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    // Parse is not reached on this path, so the old layout and old messages are cleared here.
    out = TownLayout{};
    Errors().clear();
    Errors().push_back("town layout " + resourcePath + " not found in the data folder");
    return Finish(out, 0);
  }
  // Messages name the files as they are on disk; district files sit beside the main file.
  std::string mainFile = engine::Resources::ResolveDataFile(resourcePath);
  if (mainFile.empty()) mainFile = resourcePath;
  std::map<std::string, std::string> texts{{mainFile, *text}};
  // Two folders for the same files: dataFolder is used to fetch a district's text, diskFolder to
  // form its key, which must equal the path Parse puts together from mainFile.
  const std::string diskFolder = mainFile.substr(0, mainFile.find_last_of('/') + 1);
  const std::string dataFolder = resourcePath.substr(0, resourcePath.find_last_of('/') + 1);
  // The district list is read here only to fetch the files; Parse checks it.
  try {
    json root = json::parse(*text);
    // A district that cannot be loaded is just left out of the map; Parse then reports it as not
    // found.
    if (root.is_object() && root.contains("districts") && root["districts"].is_array())
      for (const json& d : root["districts"])
        if (d.is_string() && !d.get<std::string>().empty())
          if (auto t = engine::Resources::LoadText(dataFolder + d.get<std::string>()))
            texts[diskFolder + d.get<std::string>()] = *t;
  } catch (const json::exception&) {
    // Parse reports it with its line.
  }
  return Parse(texts, mainFile, out);
}

}  // namespace content
