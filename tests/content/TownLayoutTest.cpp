#include <gtest/gtest.h>

#include "content/TownLayout.h"
#include "core/SystemManager.h"
#include "tests/support/Support.h"

using content::TownLayout;
using game::SystemManager;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class TownLayoutTest : public EngineTest {};

SystemManager::PlaceID PlaceByName(const std::string& name) {
  for (int i = 0; i <= 9; ++i) {
    auto id = static_cast<SystemManager::PlaceID>(i);
    if (name == SystemManager::PlaceName(id)) return id;
  }
  ADD_FAILURE() << "unknown place " << name;
  return SystemManager::PlaceID::None;
}

TEST_F(TownLayoutTest, ShippedLayoutPutsEveryBuildingInItsArea) {
  TownLayout layout;
  LogCapture log;
  ASSERT_TRUE(TownLayout::Load("town/layout", layout));
  EXPECT_EQ(log.Count("skipped"), 0);
  ASSERT_TRUE(layout.hasGround);
  ASSERT_GE(layout.buildings.size(), 8u);
  // The town manager's own place boxes decide where each building stands.
  auto* go = engine::GameObject::Create("sm");
  auto* sm = go->AddComponent<SystemManager>();
  for (const auto& b : layout.buildings) {
    ASSERT_FALSE(b.area.empty()) << b.name;
    EXPECT_EQ(sm->NowPlace(b.center), PlaceByName(b.area)) << b.name;
  }
  // Every area the game knows has a building, and the ground covers all areas.
  for (const char* area :
       {"SchoolIn", "SchoolGym", "SchoolGround", "SchoolBaseBall", "SchoolOut", "Yuhodo", "Jutaku", "Yuenchi"}) {
    bool found = false;
    for (const auto& b : layout.buildings) found = found || b.area == area;
    EXPECT_TRUE(found) << area;
    const TownLayout::Area* a = layout.FindArea(area);
    ASSERT_NE(a, nullptr) << area;
    const auto& g = layout.ground;
    EXPECT_LE(g.center.x - g.size.x / 2, a->xMin) << area;
    EXPECT_GE(g.center.x + g.size.x / 2, a->xMax) << area;
    EXPECT_LE(g.center.z - g.size.z / 2, a->zMin) << area;
    EXPECT_GE(g.center.z + g.size.z / 2, a->zMax) << area;
  }
  const TownLayout::Spawn* girl = layout.FindSpawn("PlayerGirl");
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(sm->NowPlace(girl->position), SystemManager::PlaceID::SchoolGround);
}

TEST_F(TownLayoutTest, BadEntriesAreLoggedWithFileAndLineAndSkipped) {
  const std::string text = R"({
  "ground": {"name": "Ground", "center": [0, -0.5, 0], "size": [10, 1, 10]},
  "buildings": [
    {"name": "Good", "center": [1, 2, 3], "size": [2, 2, 2], "color": [10, 20, 30]},
    {"name": "NoSize", "center": [1, 2, 3]},
    {"name": "Flat", "center": [1, 2, 3], "size": [2, 0, 2]},
    {"center": [1, 2, 3], "size": [1, 1, 1]},
    {"name": "BadColor", "center": [0, 0, 0], "size": [1, 1, 1], "color": [300, 0, 0]}
  ],
  "areas": [{"name": "Empty", "xMin": 5, "xMax": 5, "zMin": 0, "zMax": 1}, "nonsense"],
  "spawns": [{"name": "A", "position": [1, 2]}, {"name": "B", "position": [1, 2, 3], "yaw": 45}]
})";
  TownLayout layout;
  LogCapture log;
  ASSERT_TRUE(TownLayout::Parse(text, "layout.json", layout));
  ASSERT_EQ(layout.buildings.size(), 1u);
  EXPECT_EQ(layout.buildings[0].name, "Good");
  EXPECT_EQ(layout.buildings[0].center, (engine::Vector3{1, 2, 3}));
  EXPECT_TRUE(layout.areas.empty());
  ASSERT_EQ(layout.spawns.size(), 1u);
  EXPECT_EQ(layout.spawns[0].name, "B");
  EXPECT_FLOAT_EQ(layout.spawns[0].yaw, 45);
  EXPECT_TRUE(layout.hasGround);
  EXPECT_EQ(log.Count("skipped"), 7);
  EXPECT_TRUE(log.Contains("layout.json:5: buildings[1]: size"));
  EXPECT_TRUE(log.Contains("layout.json:6: buildings[2]: size"));
  EXPECT_TRUE(log.Contains("layout.json:7: buildings[3]: needs a name"));
  EXPECT_TRUE(log.Contains("layout.json:8: buildings[4]: color"));
  EXPECT_TRUE(log.Contains("layout.json:10: areas[0]: the box is empty"));
  EXPECT_TRUE(log.Contains("layout.json:10: areas[1]"));
  EXPECT_TRUE(log.Contains("layout.json:11: spawns[0]: position"));
}

TEST_F(TownLayoutTest, UnreadableFileGivesAnEmptyLayoutAndALogLine) {
  TownLayout layout;
  layout.buildings.push_back({});
  LogCapture log;
  EXPECT_FALSE(TownLayout::Parse("{\"buildings\": [ {\"name\": ", "broken.json", layout));
  EXPECT_TRUE(layout.buildings.empty());
  EXPECT_TRUE(log.Contains("broken.json: unreadable at byte"));
  EXPECT_FALSE(TownLayout::Parse("[1, 2]", "list.json", layout));
  EXPECT_TRUE(log.Contains("list.json: not a JSON object"));
  EXPECT_FALSE(TownLayout::Load("town/no-such-layout", layout));
  EXPECT_TRUE(log.Contains("town/no-such-layout not found"));
}

}  // namespace
