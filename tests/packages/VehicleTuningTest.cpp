// The car tuning table: the shipped one, the cars it names, and the faults it refuses.
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "packages/vehicle/VehicleTuning.h"
#include "tests/support/Support.h"

namespace {

using packages::vehicle::VehicleTuning;
using packages::vehicle::VehicleTuningError;
using json = nlohmann::json;

// Parse is given the text separately, so in those tests this name serves as the label that every
// error message must begin with. The broken-file test below writes its table under the same
// relative path.
const char* const kFile = "vehicles/tuning.json";

// Each call builds a new table, so a test can edit its copy freely. It has to stay valid as it
// stands: a fault case changes one entry, and a second mistake in here could be refused first and
// hide the one under test.
json Base() {
  return json::parse(R"({
    "kinds": {
      "small": {
        "mass": 900, "body_size": [1.6, 1.2, 3.6], "body_center": [0, 0.8, 0], "center_of_mass": [0, 0.4, 0],
        "wheel": {"radius": 0.3, "mass": 15, "suspension_distance": 0.2, "spring": 30000, "damper": 3000,
                  "target": 0.5, "forward_stiffness": 1, "sideways_stiffness": 1},
        "axles": [{"z": 1.2, "y": 0.5, "half_track": 0.7, "steer": true, "drive": true},
                  {"z": -1.1, "y": 0.5, "half_track": 0.7, "handbrake": true}],
        "motor_torque": 1000, "brake_torque": 2000, "handbrake_torque": 3000, "top_speed_kmh": 120,
        "reverse_speed_kmh": 20, "max_steer_angle": 35, "gears": 4
      }
    },
    "cars": {"SmallCar": "small"}
  })");
}

TEST(VehicleTuningTest, ReadsAKindAndTheCarsThatUseIt) {
  VehicleTuning t = VehicleTuning::Parse(Base().dump(), kFile);
  const auto* k = t.Kind("small");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->mass, 900);
  EXPECT_EQ(k->bodySize, engine::Vector3(1.6f, 1.2f, 3.6f));
  EXPECT_FLOAT_EQ(k->wheelRadius, 0.3f);
  ASSERT_EQ(k->axles.size(), 2u);
  // The JSON gives axle 0 no "handbrake" and axle 1 neither "steer" nor "drive", so these two
  // lines also check that an omitted flag reads as false.
  EXPECT_TRUE(k->axles[0].steer && k->axles[0].drive && !k->axles[0].handbrake);
  EXPECT_TRUE(!k->axles[1].steer && !k->axles[1].drive && k->axles[1].handbrake);
  EXPECT_FLOAT_EQ(k->axles[1].z, -1.1f);
  EXPECT_EQ(k->antiRoll, 0.0f);  // optional
  EXPECT_EQ(k->gears, 4);
  // Compares pointers: the lookup by car name has to return the very entry that Kind returns, not
  // an equal copy. The key "SmallCar" is found inside the longer object name.
  EXPECT_EQ(t.KindOfCar("SmallCar (Red)"), k);
  EXPECT_EQ(t.KindOfCar("BigCar"), nullptr);

  // The longest name a car's name contains picks its kind.
  json two = Base();
  // The two kinds hold the same numbers, which does no harm because the checks below compare
  // addresses, not values.
  two["kinds"]["big"] = two["kinds"]["small"];
  two["cars"]["Car"] = "big";
  VehicleTuning u = VehicleTuning::Parse(two.dump(), kFile);
  EXPECT_EQ(u.KindOfCar("SmallCar (Red)"), u.Kind("small"));
  // This name contains both "Car" (3 letters) and "SmallCar" (8), and neither is at its start.
  // Keys are stored sorted, so taking the first match would give "Car" and the wrong kind.
  EXPECT_EQ(u.KindOfCar("RedSmallCar"), u.Kind("small"));
  EXPECT_EQ(u.KindOfCar("BigCar"), u.Kind("big"));
  EXPECT_EQ(u.KindOfCar("Bus"), nullptr);
}

// One edit to the base table and the complaint it must cause.
struct Fault {
  const char* what;
  json::json_pointer at;  // replaced (or removed when `value` is null and `remove`)
  json value;
  // This flag alone chooses between erasing and writing; when it is true, `value` is not read.
  bool remove;
  const char* message;  // part of the error, after the file name
};

class VehicleTuningFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(VehicleTuningFaultTest, RefusedNamingFileAndEntry) {
  const Fault& f = GetParam();
  json j = Base();
  if (f.remove) {
    // Erasing needs the enclosing object and the last key: "/kinds/small/motor_torque" splits into
    // "/kinds/small" and "motor_torque". Erasing by key works on objects, so a case that removes
    // an array element would throw here.
    json& parent = j[f.at.parent_pointer()];
    parent.erase(f.at.back());
  } else {
    // Indexing by pointer creates a missing object member, so the same line overwrites "mass" and
    // adds the unknown "colour".
    j[f.at] = f.value;
  }
  try {
    VehicleTuning::Parse(j.dump(), kFile);
    // FAIL returns from the test instead of throwing, so the handler below does not catch it. An
    // exception of another type passes the handler and fails the test too.
    FAIL() << "accepted";
  } catch (const VehicleTuningError& e) {
    const std::string msg = e.what();
    // Searching backwards from position 0 can match only at the start, so 0 means the message
    // begins with the file name and npos means it does not.
    EXPECT_EQ(msg.rfind(kFile, 0), 0u) << msg;
    EXPECT_NE(msg.find(f.message), std::string::npos) << msg;
  }
}

// The first text of each case becomes its test name, so it must be unique and made of letters,
// digits and underscores. Messages ending in a colon and a space pin the entry but leave the
// wording of the reason open. The mass 1e300 fits a double but not a float, whose limit is about
// 3.4e38, so it parses as JSON and is refused later. The one-axle case keeps the axle that drives,
// leaving the count as its fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleTuningFaultTest,
    ::testing::Values(
        Fault{"unknown_kind_field", "/kinds/small/colour"_json_pointer, "red", false,
              "kind \"small\": unknown field \"colour\""},
        Fault{"unknown_wheel_field", "/kinds/small/wheel/width"_json_pointer, 0.2, false,
              "kind \"small\" \"wheel\": unknown field \"width\""},
        Fault{"unknown_axle_field", "/kinds/small/axles/1/brake"_json_pointer, true, false,
              "kind \"small\" axle 1: unknown field \"brake\""},
        Fault{"unknown_top_field", "/trucks"_json_pointer, json::object(), false, "unknown field \"trucks\""},
        Fault{"dangling_kind", "/cars/BigCar"_json_pointer, "big", false, "car \"BigCar\": no kind \"big\""},
        Fault{"kind_not_text", "/cars/BigCar"_json_pointer, 3, false, "car \"BigCar\": the kind is not a text"},
        Fault{"not_finite_as_float", "/kinds/small/mass"_json_pointer, 1e300, false,
              "kind \"small\" \"mass\": a number that is not finite"},
        Fault{"missing_field", "/kinds/small/motor_torque"_json_pointer, nullptr, true,
              "kind \"small\": missing \"motor_torque\""},
        Fault{"not_a_number", "/kinds/small/wheel/radius"_json_pointer, "big", false,
              "kind \"small\" \"wheel\" \"radius\": not a number"},
        Fault{"zero_mass", "/kinds/small/mass"_json_pointer, 0, false, "kind \"small\" \"mass\": "},
        Fault{"negative_spring", "/kinds/small/wheel/spring"_json_pointer, -1, false, "\"spring\": "},
        Fault{"target_past_one", "/kinds/small/wheel/target"_json_pointer, 1.5, false, "\"target\": "},
        Fault{"fractional_gears", "/kinds/small/gears"_json_pointer, 2.5, false, "\"gears\": not a whole number"},
        Fault{"flag_not_bool", "/kinds/small/axles/0/steer"_json_pointer, 1, false,
              "axle 0 \"steer\": not true or false"},
        Fault{"vector_short", "/kinds/small/body_size"_json_pointer, json::array({1, 2}), false,
              "\"body_size\": not [x, y, z]"},
        Fault{"flat_body", "/kinds/small/body_size"_json_pointer, json::array({1, 0, 2}), false,
              "\"body_size\": sizes must be > 0"},
        Fault{"one_axle", "/kinds/small/axles"_json_pointer, json::array({Base()["kinds"]["small"]["axles"][0]}),
              false, "\"axles\": a list of 2 to 8 axles"},
        Fault{"nothing_drives", "/kinds/small/axles/0/drive"_json_pointer, false, false, "\"axles\": no axle drives"},
        Fault{"no_kinds", "/kinds"_json_pointer, json::object(), false, "\"kinds\": not a non-empty object"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(VehicleTuningTest, RefusesTextThatIsNotATable) {
  // Whole texts rather than edits of the base table. The 40 brackets are balanced, so depth is
  // what is wrong with them. 1e999 is too large even for a double, so the JSON parser itself
  // rejects it, unlike the 1e300 above.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"kinds\": ", "not valid JSON"},
      {"[1, 2]", "not an object"},
      {std::string(40, '[') + std::string(40, ']'), "nested deeper than"},
      {R"({"kinds": {"a": {"mass": 1e999}}, "cars": {}})", "not valid JSON"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      VehicleTuning::Parse(text, kFile);
      // Records the failure without returning, so the remaining texts are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const VehicleTuningError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind(kFile, 0), 0u);
    }
  }
}

// Has its own suite name because googletest does not let TEST and TEST_F share one suite.
class VehicleShippedTuningTest : public testing_support::EngineTest {};

TEST_F(VehicleShippedTuningTest, TheTownsCarsFindTheirKind) {
  // Must exist before the table is asked for, so that a complaint made while reading it is caught
  // by the last check.
  testing_support::LogCapture log;
  const VehicleTuning& t = VehicleTuning::Shipped();
  const std::pair<const char*, const char*> cars[] = {
      {"CompactCar (White)", "compact"}, {"CompactCar (Blue)", "compact"}, {"Car_SportsCar1", "sports"},
      {"SedanCar1", "sedan"},           {"SedanCar (yakuza)", "sedan"},   {"KeitoraCar1", "keitora"},
      {"MiniBanCar1", "miniban"},       {"KyukyuSyaNew1", "ambulance"},  {"PatoCar(Compact)1", "patrol"},
      {"Car(AI)", "patrol_ai"},         {"SyoubouSya1", "fire_engine"},
  };
  for (const auto& [name, kind] : cars) {
    SCOPED_TRACE(name);
    const auto* k = t.KindOfCar(name);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->name, kind);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(VehicleShippedTuningTest, ABrokenFileLogsAndLeavesNoKinds) {
  namespace fs = std::filesystem;
  // Kept so the real data root can be put back at the end.
  const std::string root = engine::Resources::DataRoot();
  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("qm_tuning_" + std::to_string(::getpid()));
  fs::create_directories(dir / "vehicles");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the table is read.
  std::ofstream(dir / "vehicles" / "tuning.json") << R"({"kinds": {}, "cars": {}, "extra": 1})";
  engine::Resources::SetDataRoot(dir.string());
  engine::Engine::Get().Reset();  // drops the table read so far
  testing_support::LogCapture log;
  // EXPECT rather than ASSERT: returning early would leave later tests with the temporary data
  // root.
  EXPECT_TRUE(VehicleTuning::Shipped().kinds.empty());
  EXPECT_TRUE(log.Contains("vehicles/tuning.json: unknown field \"extra\""));
  engine::Resources::SetDataRoot(root);
  // Without this second reset the empty table would still be held, and the last check would not
  // see the shipped one again.
  engine::Engine::Get().Reset();
  fs::remove_all(dir);
  EXPECT_FALSE(VehicleTuning::Shipped().kinds.empty());
}

}  // namespace
