// The park's rides through the headless script: `act` at a ride's seat seats
// the player, `dump` names the ride, and one whole run carries her round and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "core/SystemManager.h"
#include "places/SwanManager.h"
#include "places/YuenchiFreeFallCycle.h"
#include "places/YuenchiKikyuMove.h"
#include "places/YuenchiWayPointEvent.h"
#include "tests/app/ScriptRun.h"
#include "visibility/AnimeRotate.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ParkRideScriptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    app::Options opts;
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
  }
  void TearDown() override {
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  std::vector<nlohmann::json> Run(const std::string& script) {
    std::vector<nlohmann::json> dumps;
    for (auto& j : testing_support::RunJsonLines(*runner, script, &err))
      if (j.contains("scene")) dumps.push_back(std::move(j));
    return dumps;
  }
  std::unique_ptr<app::Runner> runner;
  std::string err;
};

TEST_F(ParkRideScriptTest, EachRideCarriesItsRidersRoundItsRouteAndBack) {
  struct Case {
    const char* seat;
    const char* warp;
    const char* ride;
    float climb, reach;
    int seconds;
    int cheered;  // mood gained from the ride's cheers
    std::function<bool()> moving;
  };
  auto coaster = [] {
    auto* park = game::YuenchiManager::Instance.get();
    auto* c = park ? park->m_YuenchiWayPointEvent.get() : nullptr;
    return c && c->Running();
  };
  auto balloon = [] {
    auto* b = engine::FindObjectOfType<game::YuenchiKikyuMove>();
    return b && b->Flying();
  };
  // The tower's cage is moving while it is off the ground.
  auto tower = [] {
    auto* t = engine::FindObjectOfType<game::YuenchiFreeFallCycle>();
    return t && t->Running() && t->HeightAt(t->time()) > 0.01f;
  };
  const Case cases[] = {
      {"JetcoasterSeat_0", "-238 8.7 -14", "JetCoaster", 8, 60, 60, 2, coaster},
      {"KikyuSeat_", "-86.5 9.3 -206", "Kikyu", 25, 30, 100, 0, balloon},
      {"FreeFallSeat_0", "-233 8.7 -185", "FreeFallCage", 25, 25, 40, 0, tower},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ride);
    auto d = Run(std::string("scene quillworld\nframes 3\nwarp ") + c.warp + "\nframes 20\nact sit\nframes 10\ndump\n");
    ASSERT_EQ(d.size(), 1u) << err;
    // The balloon's seats stand close: the one in front may be taken.
    ASSERT_TRUE(d[0]["action"].is_string()) << err;
    const std::string action = d[0]["action"];
    ASSERT_EQ(action.rfind(std::string("sit:") + c.seat, 0), 0u) << action << err;
    EXPECT_EQ(d[0]["ride"], c.ride);
    const Vector3 station{d[0]["Mx"].get<float>(), d[0]["My"].get<float>(), d[0]["Mz"].get<float>()};
    game::CharacterStatus* player = game::SystemManager::Instance->m_CharacterStatus.get();
    ASSERT_NE(player, nullptr);
    const int mood = player->isMood;
    float highest = station.y, farthest = 0;
    bool left = false, back = false;
    for (int s = 0; s < c.seconds && !back; ++s) {
      d = Run("wait 1\ndump\n");
      ASSERT_EQ(d.size(), 1u) << err;
      ASSERT_EQ(d[0]["action"], action) << "seated all the way, second " << s;
      const Vector3 at{d[0]["Mx"].get<float>(), d[0]["My"].get<float>(), d[0]["Mz"].get<float>()};
      highest = std::max(highest, at.y);
      farthest = std::max(farthest, (at - station).magnitude());
      left = left || c.moving();
      back = left && !c.moving() && (at - station).magnitude() < 0.5f;
    }
    EXPECT_TRUE(left) << "the ride left";
    EXPECT_GT(highest, station.y + c.climb) << "and went up";
    EXPECT_GT(farthest, c.reach) << "all round its route";
    ASSERT_TRUE(back) << "the ride came back";
    EXPECT_EQ(player->isMood - mood, c.cheered) << "\"what fun!\" at the end of the run";
    d = Run("stand\nframes 30\ndump\n");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0]["action"].is_null());
    EXPECT_TRUE(d[0]["ride"].is_null());
  }
}

// The coaster goes again after its station's wait; the balloon waits for a rider.
TEST_F(ParkRideScriptTest, TheCoasterRunsAgainAfterTheStationsWait) {
  Run("scene quillworld\nframes 3\n");
  auto* park = game::YuenchiManager::Instance.get();
  ASSERT_NE(park, nullptr);
  game::YuenchiWayPointEvent* coaster = park->m_YuenchiWayPointEvent.get();
  ASSERT_NE(coaster, nullptr);
  EXPECT_EQ(coaster->CarCount(), 6);
  EXPECT_FALSE(coaster->Running()) << "the cars wait at the station first";
  Run("wait 6\n");
  EXPECT_TRUE(coaster->Running());
  int s = 0;
  while (coaster->Running() && s++ < 60) Run("wait 1\n");
  ASSERT_FALSE(coaster->Running()) << "the run ends";
  Run("wait 3\n");
  EXPECT_FALSE(coaster->Running()) << "the station's wait";
  Run("wait 3\n");
  EXPECT_TRUE(coaster->Running()) << "and off again";
  auto* balloon = engine::FindObjectOfType<game::YuenchiKikyuMove>();
  ASSERT_NE(balloon, nullptr);
  EXPECT_FALSE(balloon->Flying()) << "nobody boarded the balloon";
}

// The swan boats come out while the player is by the lake; the one she sits in
// stays out when the others are put away.
TEST_F(ParkRideScriptTest, TheSwanBoatsComeOutByTheLakeAndAnOccupiedOneStays) {
  Run("scene quillworld\nframes 3\n");
  auto* swans = game::SwanManager::Instance.get();
  ASSERT_NE(swans, nullptr);
  ASSERT_EQ(swans->SwanS.size(), 4u);
  for (const auto& boat : swans->SwanS) EXPECT_FALSE(boat->activeSelf()) << "away from the lake";
  Run("warp -240 8.6 -100\nwait 2\n");
  for (const auto& boat : swans->SwanS) EXPECT_TRUE(boat->activeSelf()) << "by the lake";
  auto d = Run("warp -218 8.5 -108\nframes 20\nact sit\nframes 10\ndump\n");
  ASSERT_EQ(d.size(), 1u) << err;
  EXPECT_EQ(d[0]["action"], "sit:SwanSeat_0") << err;
  EXPECT_EQ(d[0]["ride"], "SwanBoat");
  swans->SwanHide();
  EXPECT_TRUE(swans->SwanS[0]->activeSelf()) << "somebody sits in it";
  for (size_t i = 1; i < swans->SwanS.size(); ++i) EXPECT_FALSE(swans->SwanS[i]->activeSelf()) << i;
}

// A cup turns on the ride's floor: its seat names the ride, not the cup, and the cup turns while she sits.
TEST_F(ParkRideScriptTest, ACupsSeatNamesTheTeaCupsRide) {
  auto d = Run("scene quillworld\nframes 3\nwarp -106 8.5 -153\nframes 20\nact sit\nframes 10\ndump\n");
  ASSERT_EQ(d.size(), 1u) << err;
  ASSERT_EQ(d[0]["action"], "sit:CupSeat_0") << err;
  EXPECT_EQ(d[0]["ride"], "CupDodaiSpin");
  GameObject* cup = GameObject::Find("Cup_0");
  ASSERT_NE(cup, nullptr);
  EXPECT_TRUE(cup->GetComponent<game::AnimeRotate>()->enabled());
  // Up and off the ride over the strip round it: the cup is empty again.
  d = Run("stand\nframes 30\nwarp -111 8.1 -162\nframes 30\ndump\n");
  EXPECT_TRUE(d[0]["ride"].is_null());
  EXPECT_FALSE(cup->GetComponent<game::AnimeRotate>()->enabled()) << "empty again";
}

// The free-fall seats sit in the tower's cage: their view from behind keeps level.
TEST_F(ParkRideScriptTest, TheFreeFallCageKeepsTheBehindViewLevel) {
  Run("scene quillworld\nframes 3\n");
  auto* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  GameObject* seat = GameObject::Find("FreeFallSeat_0");
  ASSERT_NE(seat, nullptr);
  ASSERT_NE(seat->GetComponentInParent<game::YuenchiFreeFallCage>(), nullptr);
  sm->CameraBehindZrotate = true;
  auto d = Run("warp -233 8.7 -185\nframes 20\nact sit\nframes 30\ndump\n");
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(d[0]["action"], "sit:FreeFallSeat_0") << err;
  EXPECT_FALSE(sm->CameraBehindZrotate) << "in the cage";
  // The same seat out of the cage rolls the view with the body.
  Run("stand\nframes 30\n");
  seat->transform()->SetParent(nullptr, true);
  d = Run("warp -233 8.7 -185\nframes 20\nact sit\nframes 30\ndump\n");
  ASSERT_EQ(d[0]["action"], "sit:FreeFallSeat_0") << err;
  EXPECT_TRUE(sm->CameraBehindZrotate);
}

}  // namespace
