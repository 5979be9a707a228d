// The race track's file: the shipped one is whole, and a bad one is refused
// naming the file and the entry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "content/RaceTrack.h"
#include "engine/core/Resources.h"
#include "tests/support/Support.h"

namespace {

using content::RaceTrack;

// Checks the shipped race track against the least a race needs, then spoils a parsed copy of it
// one entry at a time and reads the text of the error the parser throws. The spoiled copies in the
// table start from the shipped file, so the single edit is what the parser has to object to.
class RaceTrackTest : public testing_support::EngineTest {
 protected:
  // Parses the text afresh on each call, so one case's edit never reaches the next.
  static nlohmann::json Shipped() { return nlohmann::json::parse(*engine::Resources::LoadText("race/track")); }
};

TEST_F(RaceTrackTest, TheShippedTrackHoldsARaceOfFiveCarKinds) {
  const RaceTrack* t = RaceTrack::Shipped();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->circuit);
  EXPECT_GE(t->controlPoints.size(), 4u);
  EXPECT_GE(t->carTypes.size(), 5u);
  EXPECT_GE(t->spawnPoints.size(), 6u);  // the default race has six opponents
  EXPECT_FALSE(t->countdown.empty());
}

TEST_F(RaceTrackTest, BadFilesAreRefusedNamingTheEntry) {
  struct Case {
    const char* what;
    void (*edit)(nlohmann::json&);
    const char* expect;
  };
  // The edits lean on the shipped data: a third car kind, a second start place and a first speed
  // limit must be there. Erasing one car kind leaves four only while the file lists exactly five;
  // with six it would leave five, a count the shipped-track test accepts.
  const Case cases[] = {
      {"unknown field", [](nlohmann::json& j) { j["lanes"] = 2; }, "unknown field \"lanes\""},
      {"dangling car kind", [](nlohmann::json& j) { j["car_types"][2] = "hovercraft"; }, "\"hovercraft\" is no kind"},
      {"three control points",
       [](nlohmann::json& j) { j["control_points"] = {{0, 0}, {10, 0}, {10, 10}}; }, "control_points"},
      {"start place not [x, z, yaw]", [](nlohmann::json& j) { j["grid"][1] = {1, 2}; }, "start place 1"},
      {"limit zone without a size", [](nlohmann::json& j) { j["speed_limits"][0].erase("size"); },
       "speed limit 0: missing \"size\""},
      {"speed out of range", [](nlohmann::json& j) { j["racer_top_kmh"] = -3; }, "racer_top_kmh"},
      {"four car kinds", [](nlohmann::json& j) { j["car_types"].erase(0); }, "car_types"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json j = Shipped();
    c.edit(j);
    try {
      RaceTrack::Parse(j.dump(), "race/track.json");
      // Reached only when the parser returns without throwing.
      ADD_FAILURE() << "accepted";
    } catch (const content::RaceTrackError& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find("race/track.json"), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
    }
  }
  // A number too large for a double is not a number at all.
  EXPECT_THROW(RaceTrack::Parse(R"({"circuit": true, "radius": 1e999})", "race/track.json"), content::RaceTrackError);
}

}  // namespace
