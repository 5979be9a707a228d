/*
 * Reads car kinds and the car-name-to-kind table from JSON, checking values before they reach a
 * VehicleTuning. Small helpers fetch and range-check single fields, ParseKind builds one kind from
 * them, and Parse puts the whole tuning together. Bad data ends in Fail, which never returns.
 * Shipped loads the game's own file once and shares the result, and lookups answer null for
 * unknown names.
 */
#include "packages/vehicle/VehicleTuning.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Statics.h"
#include "engine/storage/JsonDepth.h"
#include "engine/storage/StrictJson.h"

namespace packages::vehicle {
namespace {

using json = nlohmann::json;

using Strict = engine::StrictJson<VehicleTuningError>;
[[noreturn]] void Fail(const std::string& where, const std::string& why) { Strict::Fail(where, why); }
constexpr auto CheckFields = &Strict::CheckFields;
constexpr auto Field = &Strict::Field;
constexpr auto Flag = &Strict::Flag;

// Checked both as double and as float, because 1e300 is finite in the first but not in the second.
float Number(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, "not a number");
  const double d = v.get<double>();
  const float f = static_cast<float>(d);
  if (!std::isfinite(d) || !std::isfinite(f)) Fail(where, "a number that is not finite");
  return f;
}

// A number in [lo, hi]; `open` makes lo itself refused.
float Ranged(const json& obj, const char* key, const std::string& where, float lo, float hi, bool open = false) {
  // Names the field in error texts, so a message points at the exact entry.
  const std::string at = where + " \"" + key + "\"";
  float f = Number(Field(obj, key, where), at);
  // With lo at 0, open refuses a mass of 0, while a suspension_distance of 0 passes because its
  // range is closed.
  if (f < lo || f > hi || (open && f == lo))
    Fail(at, std::to_string(f) + " lies outside " + (open ? "(" : "[") + std::to_string(lo) + ", " +
                 std::to_string(hi) + "]");
  return f;
}

engine::Vector3 Vec(const json& obj, const char* key, const std::string& where) {
  const std::string at = where + " \"" + key + "\"";
  const json& v = Field(obj, key, where);
  if (!v.is_array() || v.size() != 3) Fail(at, "not [x, y, z]");
  return {Number(v[0], at), Number(v[1], at), Number(v[2], at)};
}

VehicleKind ParseKind(const std::string& name, const json& k, const std::string& where) {
  CheckFields(k,
              {"mass", "body_size", "body_center", "center_of_mass", "wheel", "axles", "motor_torque", "brake_torque",
               "handbrake_torque", "top_speed_kmh", "reverse_speed_kmh", "max_steer_angle", "gears", "anti_roll"},
              where);
  VehicleKind v;
  v.name = name;
  v.mass = Ranged(k, "mass", where, 0, 100000, true);
  v.bodySize = Vec(k, "body_size", where);
  // Vec checks only shape and finiteness, so the sign of the sizes is tested here; the two centres
  // may be negative.
  if (v.bodySize.x <= 0 || v.bodySize.y <= 0 || v.bodySize.z <= 0) Fail(where + " \"body_size\"", "sizes must be > 0");
  v.bodyCenter = Vec(k, "body_center", where);
  v.centerOfMass = Vec(k, "center_of_mass", where);

  const std::string wat = where + " \"wheel\"";
  const json& w = Field(k, "wheel", where);
  CheckFields(w,
              {"radius", "mass", "suspension_distance", "spring", "damper", "target", "forward_stiffness",
               "sideways_stiffness"},
              wat);
  v.wheelRadius = Ranged(w, "radius", wat, 0, 3, true);
  v.wheelMass = Ranged(w, "mass", wat, 0, 2000, true);
  v.suspensionDistance = Ranged(w, "suspension_distance", wat, 0, 2);
  v.spring = Ranged(w, "spring", wat, 0, 1e7f, true);
  v.damper = Ranged(w, "damper", wat, 0, 1e6f);
  v.suspensionTarget = Ranged(w, "target", wat, 0, 1);
  v.forwardStiffness = Ranged(w, "forward_stiffness", wat, 0, 10);
  v.sidewaysStiffness = Ranged(w, "sideways_stiffness", wat, 0, 10);

  const json& axles = Field(k, "axles", where);
  if (!axles.is_array() || axles.size() < 2 || axles.size() > 8) Fail(where + " \"axles\"", "a list of 2 to 8 axles");
  bool anyDrive = false;
  for (size_t i = 0; i < axles.size(); ++i) {
    const std::string at = where + " axle " + std::to_string(i);
    const json& a = axles[i];
    CheckFields(a, {"z", "y", "half_track", "steer", "drive", "handbrake"}, at);
    AxleTuning t;
    t.z = Ranged(a, "z", at, -20, 20);
    t.y = Ranged(a, "y", at, -5, 5);
    t.halfTrack = Ranged(a, "half_track", at, 0, 5, true);
    t.steer = Flag(a, "steer", at);
    t.drive = Flag(a, "drive", at);
    t.handbrake = Flag(a, "handbrake", at);
    anyDrive |= t.drive;
    v.axles.push_back(t);
  }
  // Without a driven axle, ApplyDrive would have no wheel to give the motor torque to.
  if (!anyDrive) Fail(where + " \"axles\"", "no axle drives");

  v.motorTorque = Ranged(k, "motor_torque", where, 0, 1e6f, true);
  v.brakeTorque = Ranged(k, "brake_torque", where, 0, 1e6f);
  v.handbrakeTorque = Ranged(k, "handbrake_torque", where, 0, 1e6f);
  // Both speeds must be above 0, since ApplyDrive gives no torque towards a cap of 0.
  v.topSpeedKmh = Ranged(k, "top_speed_kmh", where, 0, 500, true);
  v.reverseSpeedKmh = Ranged(k, "reverse_speed_kmh", where, 0, 200, true);
  v.maxSteerAngle = Ranged(k, "max_steer_angle", where, 0, 80);
  v.gears = static_cast<int>(Ranged(k, "gears", where, 1, 12));
  // 5.5 passes the range and is cut to 5, then differs from the number read again and is refused.
  // The range check comes first, so the cast to int can't overflow.
  if (static_cast<float>(v.gears) != Number(k["gears"], where)) Fail(where + " \"gears\"", "not a whole number");
  // Looked up with contains first, so it may be left out; the 0 used then makes ApplyAntiRoll
  // return at once.
  v.antiRoll = k.contains("anti_roll") ? Ranged(k, "anti_roll", where, 0, 1e7f) : 0.0f;
  return v;
}

}  // namespace

// Null for an unknown name. The pointer leads into kinds, so it must not outlive this tuning or
// its entry.
const VehicleKind* VehicleTuning::Kind(const std::string& name) const {
  auto it = kinds.find(name);
  return it == kinds.end() ? nullptr : &it->second;
}

// Finds the car names contained in the object's name, case-sensitively, and lets the longest win:
// for "BusLong(Clone)", an entry "BusLong" beats "Bus". Between equal lengths the first one
// visited stays.
const VehicleKind* VehicleTuning::KindOfCar(const std::string& objectName) const {
  const std::string* kind = nullptr;
  size_t longest = 0;
  for (const auto& [car, k] : cars)
    if (car.size() > longest && objectName.find(car) != std::string::npos) {
      longest = car.size();
      kind = &k;
    }
  return kind ? Kind(*kind) : nullptr;
}

VehicleTuning VehicleTuning::Parse(const std::string& text, const std::string& file) {
  constexpr int kMaxDepth = 16;
  json root;
  std::string why;
  const engine::JsonParse parsed = engine::ParseJsonLimited(text, kMaxDepth, root, why);
  if (parsed == engine::JsonParse::NotJson) Fail(file, "not valid JSON: " + why);
  if (parsed == engine::JsonParse::TooDeep) Fail(file, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
  CheckFields(root, {"kinds", "cars"}, file);
  VehicleTuning out;
  // Kinds are read before cars, because each car entry is checked against the finished kinds. An
  // empty cars object is accepted, an empty kinds object is not.
  const json& kinds = Field(root, "kinds", file);
  if (!kinds.is_object() || kinds.empty()) Fail(file + " \"kinds\"", "not a non-empty object");
  for (auto it = kinds.begin(); it != kinds.end(); ++it)
    out.kinds.emplace(it.key(), ParseKind(it.key(), it.value(), file + ": kind \"" + it.key() + "\""));
  const json& cars = Field(root, "cars", file);
  if (!cars.is_object()) Fail(file + " \"cars\"", "not an object");
  for (auto it = cars.begin(); it != cars.end(); ++it) {
    const std::string at = file + ": car \"" + it.key() + "\"";
    // An empty name is contained in every object name, so it could not identify a car.
    if (it.key().empty()) Fail(at, "an empty name");
    if (!it.value().is_string()) Fail(at, "the kind is not a text");
    const std::string kind = it.value().get<std::string>();
    // Refusing unknown kinds here means a car matched in KindOfCar also finds its kind in a parsed
    // tuning.
    if (!out.kinds.count(kind)) Fail(at, "no kind \"" + kind + "\"");
    out.cars.emplace(it.key(), kind);
  }
  return out;
}

namespace {
std::unique_ptr<VehicleTuning> shipped;
// Exists for its initialiser, which registers the reset at start-up. After a reset the next
// Shipped() loads again, and references or kind pointers taken earlier are no longer valid.
[[maybe_unused]] const bool kShippedReset = engine::RegisterStaticReset([] { shipped.reset(); });
}  // namespace

const VehicleTuning& VehicleTuning::Shipped() {
  if (shipped) return *shipped;
  // The empty tuning is stored before loading, so a missing or bad file is logged once and later
  // calls return the empty result without trying again.
  shipped = std::make_unique<VehicleTuning>();
  const std::string file = "vehicles/tuning.json";
  auto text = engine::Resources::LoadText("vehicles/tuning");
  if (!text) {
    engine::Debug::LogError(file + ": missing; no car kinds");
    return *shipped;
  }
  // Parse fills an object of its own, so a throw leaves *shipped empty rather than half filled.
  try {
    *shipped = Parse(*text, file);
  } catch (const VehicleTuningError& e) {
    engine::Debug::LogError(std::string(e.what()) + "; no car kinds");
  }
  return *shipped;
}

}  // namespace packages::vehicle
