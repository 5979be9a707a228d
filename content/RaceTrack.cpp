/*
 * Turns the track's JSON into a RaceTrack and keeps the shipped one for the whole run. Parse reads
 * the text with a Reader, whose checks throw a RaceTrackError at the first bad entry, so a caller
 * gets a complete track or none. Shipped calls Parse on the first request, logs a failure instead
 * of passing it on, and returns the same stored result from then on. Car types are checked against
 * the vehicle tuning, so that table has to be available when a track is parsed.
 */
#include "content/RaceTrack.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/storage/JsonDepth.h"
#include "engine/storage/StrictJson.h"
#include "packages/vehicle/VehicleTuning.h"

namespace content {
namespace {

using json = nlohmann::json;

// Carries the file name so that each failure reads "file: entry: reason", for example
// "race/track.json: radius: not a number".
struct Reader {
  std::string file;

  [[noreturn]] void Fail(const std::string& entry, const std::string& why) const {
    throw RaceTrackError(file + ": " + entry + ": " + why);
  }
  void Known(const json& obj, std::initializer_list<const char*> fields, const std::string& entry) const {
    engine::StrictJson<RaceTrackError>::CheckFields(obj, fields, file + ": " + entry);
  }
  const json& Get(const json& obj, const char* key, const std::string& entry) const {
    return engine::StrictJson<RaceTrackError>::Field(obj, key, file + ": " + entry);
  }
  float Num(const json& v, const std::string& entry, float lo, float hi) const {
    if (!v.is_number()) Fail(entry, "not a number");
    const double d = v.get<double>();
    // Tested before the range, because NaN compares false with both bounds and would slip through.
    if (!std::isfinite(d)) Fail(entry, "a number that is not finite");
    if (d < lo || d > hi) Fail(entry, std::to_string(d) + " lies outside [" + std::to_string(lo) + ", " +
                                          std::to_string(hi) + "]");
    return static_cast<float>(d);
  }
  // [x, z] or [x, z, yaw]
  engine::Vector3 Point(const json& v, const std::string& entry, float* yaw = nullptr) const {
    // A caller that passes `yaw` must get three numbers, any other exactly two. [10, 20, 90] gives
    // x 10, z 20 and a yaw of 90 degrees; y is always 0, so the track lies flat.
    const size_t want = yaw ? 3 : 2;
    if (!v.is_array() || v.size() != want) Fail(entry, yaw ? "not [x, z, yaw]" : "not [x, z]");
    if (yaw) *yaw = Num(v[2], entry, -360, 360);
    return {Num(v[0], entry, -5000, 5000), 0, Num(v[1], entry, -5000, 5000)};
  }
  // `least` counts entries, so 0 accepts an empty list, but an empty text inside a list fails in
  // any case.
  std::vector<std::string> Strings(const json& v, const std::string& entry, size_t least) const {
    if (!v.is_array() || v.size() < least) Fail(entry, "a list of at least " + std::to_string(least) + " texts");
    std::vector<std::string> out;
    for (const json& s : v) {
      if (!s.is_string() || s.get<std::string>().empty()) Fail(entry, "a name that is not a text");
      out.push_back(s.get<std::string>());
    }
    return out;
  }
};

}  // namespace

RaceTrack RaceTrack::Parse(const std::string& text, const std::string& file) {
  Reader r{file};
  json j;
  std::string why;
  const engine::JsonParse parsed = engine::ParseJsonLimited(text, 8, j, why);
  if (parsed == engine::JsonParse::NotJson) r.Fail("file", "not JSON: " + why);
  if (parsed == engine::JsonParse::TooDeep) r.Fail("file", "nested deeper than 8 levels");
  r.Known(j,
          {"circuit", "radius", "road_width", "control_points", "finish", "finish_width", "speed_limits", "grid",
           "player_start", "car_types", "racer_top_kmh", "names", "countdown", "delay"},
          "track");
  RaceTrack t;
  const json& circuit = r.Get(j, "circuit", "track");
  if (!circuit.is_boolean()) r.Fail("circuit", "not true or false");
  t.circuit = circuit.get<bool>();
  t.radius = r.Num(r.Get(j, "radius", "track"), "radius", 0.5f, 50);
  t.roadWidth = r.Num(r.Get(j, "road_width", "track"), "road_width", 2, 100);
  const json& cps = r.Get(j, "control_points", "track");
  if (!cps.is_array() || cps.size() < 4 || cps.size() > 256) r.Fail("control_points", "a list of 4 to 256 points");
  for (size_t i = 0; i < cps.size(); ++i) t.controlPoints.push_back(r.Point(cps[i], "control point " + std::to_string(i)));
  t.finish.at = r.Point(r.Get(j, "finish", "track"), "finish", &t.finish.yaw);
  t.finishWidth = r.Num(r.Get(j, "finish_width", "track"), "finish_width", 1, 200);
  // Looked up with find instead of Get because this field is optional; a track without it simply
  // has no zones.
  if (auto it = j.find("speed_limits"); it != j.end()) {
    if (!it->is_array()) r.Fail("speed_limits", "not a list");
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string entry = "speed limit " + std::to_string(i);
      const json& z = (*it)[i];
      r.Known(z, {"at", "size", "max_kmh"}, entry);
      Zone zone;
      zone.at = r.Point(r.Get(z, "at", entry), entry + " \"at\"");
      // The size is read as a point, whose range allows zero and negative numbers, hence the extra
      // check. [12, 8] becomes 12 wide, 6 high and 8 deep.
      const engine::Vector3 size = r.Point(r.Get(z, "size", entry), entry + " \"size\"");
      if (size.x <= 0 || size.z <= 0) r.Fail(entry, "sizes must be > 0");
      zone.size = {size.x, 6, size.z};
      zone.maxKmh = r.Num(r.Get(z, "max_kmh", entry), entry + " \"max_kmh\"", 5, 300);
      t.speedLimits.push_back(zone);
    }
  }
  const json& grid = r.Get(j, "grid", "track");
  if (!grid.is_array() || grid.empty() || grid.size() > 32) r.Fail("grid", "a list of 1 to 32 start places");
  for (size_t i = 0; i < grid.size(); ++i) {
    Place p;
    p.at = r.Point(grid[i], "start place " + std::to_string(i), &p.yaw);
    t.spawnPoints.push_back(p);
  }
  t.playerSpawn.at = r.Point(r.Get(j, "player_start", "track"), "player_start", &t.playerSpawn.yaw);
  // The default race asks for types 3 and 4: five at least.
  t.carTypes = r.Strings(r.Get(j, "car_types", "track"), "car_types", 5);
  // RaceCar later fetches each kind with at(), which throws for a missing name, so an unknown one
  // is refused here.
  const auto& kinds = packages::vehicle::VehicleTuning::Shipped().kinds;
  for (const std::string& k : t.carTypes)
    if (!kinds.count(k)) r.Fail("car_types", "\"" + k + "\" is no kind of vehicles/tuning.json");
  t.racerTopKmh = r.Num(r.Get(j, "racer_top_kmh", "track"), "racer_top_kmh", 10, 300);
  t.names = r.Strings(r.Get(j, "names", "track"), "names", 0);
  t.countdown = r.Strings(r.Get(j, "countdown", "track"), "countdown", 1);
  t.delay = r.Num(r.Get(j, "delay", "track"), "delay", 0.1f, 10);
  return t;
}

// The track stays owned by the static pointer; callers only borrow it. `tried` is set before
// reading, so a failure is remembered too: it is logged once and each later call returns null
// without touching the file.
const RaceTrack* RaceTrack::Shipped() {
  static std::unique_ptr<RaceTrack> track;
  static bool tried = false;
  if (tried) return track.get();
  tried = true;
  const std::string file = "race/track.json";
  const auto text = engine::Resources::LoadText("race/track");
  if (!text) {
    engine::Debug::LogError("RaceTrack: cannot read " + file + ": no race");
    return nullptr;
  }
  try {
    track = std::make_unique<RaceTrack>(Parse(*text, file));
  } catch (const RaceTrackError& e) {
    engine::Debug::LogError(std::string("RaceTrack: ") + e.what() + ": no race");
  }
  return track.get();
}

}  // namespace content
