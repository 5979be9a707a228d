// The race scene as a player gets it: the settings carried in, the grid, the
// countdown holding every car, then racers lapping the track, the standings
// following their progress and the first over the line after the last lap
// winning. Also the starter's own rules on a bare scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/RaceTrack.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "tests/support/Support.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"
#include "vehicles/AgentPathCreator.h"
#include "vehicles/AgentRaceManager.h"
#include "vehicles/AgentRaceStarter.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AgentPathCreator;
using game::AgentRaceManager;
using game::AgentRaceStarter;

constexpr float kFrame = 1.0f / 30;

class RaceSceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
  }
  // The race a menu would set up: these settings carried into the scene.
  void Setup(int aiType, int aiCount, int playerType, int laps) {
    auto* init = GameObject::Create("RaceSettings")->AddComponent<game::AgentRaceStarterInitiater>();
    init->AssignVars(aiType, playerType, laps, aiCount, false, false);
    engine::SceneManager::LoadSceneNow("race");
    Step(2, kFrame);
    race_ = engine::FindObjectOfType<AgentRaceManager>();
    ASSERT_NE(race_, nullptr);
    starter_ = race_->GetComponent<AgentRaceStarter>();
    path_ = race_->GetComponent<AgentPathCreator>();
  }
  // Distance from the track's centre line (the smoothed path).
  float OffTrack(const Vector3& p) const {
    float best = INFINITY;
    const auto& pts = path_->path;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vector3 q = AgentPathCreator::ProjectOnSegment(p, pts[i], pts[(i + 1) % pts.size()]);
      best = std::min(best, Vector3::Distance(Vector3{p.x, 0, p.z}, Vector3{q.x, 0, q.z}));
    }
    return best;
  }
  AgentRaceManager* race_ = nullptr;
  AgentRaceStarter* starter_ = nullptr;
  AgentPathCreator* path_ = nullptr;
};

TEST_F(RaceSceneTest, TheCountdownHoldsEveryCarUntilGo) {
  Setup(-1, 6, 0, 2);
  const auto& cars = starter_->spawned();
  ASSERT_EQ(cars.size(), 7u);  // six opponents and the player
  Step(15, kFrame);           // settled on the grid
  std::vector<Vector3> grid;
  for (const auto& c : cars) grid.push_back(c->transform()->position());
  std::vector<std::string> shown;
  bool started = false;
  for (int i = 0; i < static_cast<int>(4.5f / kFrame) && !started; ++i) {
    for (const auto& g : starter_->startCountElements)
      if (g.get() && g->enabled()) {
        const std::string t = static_cast<engine::Text*>(g.get())->text;
        if (shown.empty() || shown.back() != t) shown.push_back(t);
      }
    started = path_->isStarted;
    if (!started)
      for (size_t k = 0; k < cars.size(); ++k) {
        // Along the ground: the springs still settle after the drop.
        Vector3 moved = cars[k]->transform()->position() - grid[k];
        moved.y = 0;
        ASSERT_LT(moved.magnitude(), 0.3f) << cars[k]->name;
      }
    Step(1, kFrame);
  }
  ASSERT_TRUE(started);
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO!"}));
  // The player's car is the last racer and is called "Player".
  EXPECT_TRUE(race_->humanInRace);
  EXPECT_EQ(race_->humanID, 6);
  EXPECT_EQ(race_->agentsRacing[6].agentsName, "Player");
  EXPECT_EQ(race_->HowManyLaps(), 2);
}

TEST_F(RaceSceneTest, RacersLapTheTrackInStandingsOrderAndTheFirstHomeWins) {
  Setup(-1, 5, 0, 3);
  // The player's car drives itself here, so every racer laps.
  GameObject* player = starter_->playerCar();
  ASSERT_NE(player, nullptr);
  player->GetComponent<game::AICarDriver>()->controlledByPlayer = false;
  const float halfRoad = content::RaceTrack::Shipped()->roadWidth / 2;
  std::string firstFinisher;
  float worstOff = 0;
  for (int i = 0; i < static_cast<int>(200 / kFrame) && !race_->isRaceConcluded; ++i) {
    Step(1, kFrame);
    if (!path_->isStarted || i % 15) continue;
    for (const auto& rec : race_->agentsRacing) {
      const engine::Transform* car = rec.myAgentController->transform();
      worstOff = std::max(worstOff, OffTrack(car->position()));
      ASSERT_GT(car->up().y, 0.8f) << rec.agentsName << " is not on its wheels";
      if (rec.finished && firstFinisher.empty()) firstFinisher = rec.agentsName;
    }
    // The board's order is the order of progress, every time it is looked at.
    for (int place = 0; race_->InPlace(place + 1); ++place)
      ASSERT_GE(race_->InPlace(place)->StandingProgress(), race_->InPlace(place + 1)->StandingProgress());
  }
  ASSERT_TRUE(race_->isRaceConcluded) << "not every racer finished three laps";
  EXPECT_LE(worstOff, halfRoad) << "a car left the road";
  for (const auto& rec : race_->agentsRacing) {
    EXPECT_TRUE(rec.finished) << rec.agentsName;
    EXPECT_EQ(rec.agentsLapNumber, 3) << rec.agentsName;
  }
  EXPECT_EQ(race_->Winner(), firstFinisher);
  EXPECT_EQ(race_->InPlace(0)->agentsName, firstFinisher);
  EXPECT_TRUE(race_->endPanel->activeSelf());
}

TEST_F(RaceSceneTest, TheStarterSpawnsWhatItHasPlacesAndTypesFor) {
  struct Case {
    int aiType, aiCount, spawnPoints;
    bool playerSpawn;
    size_t opponents;
    int playerId;
  };
  const Case cases[] = {{0, 6, 4, true, 4, 4}, {9, 3, 4, true, 3, 3}, {0, 2, 2, false, 2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aiCount << " of " << c.spawnPoints);
    engine::Engine::Get().Reset();
    GameObject* track = GameObject::Create("Track");
    auto* path = track->AddComponent<AgentPathCreator>();
    path->LaunchAtStart = false;
    auto* starter = track->AddComponent<AgentRaceStarter>();
    for (int t = 0; t < 3; ++t) {
      GameObject* templ = GameObject::Create("Type" + std::to_string(t));
      templ->AddComponent<game::AgentController>();
      templ->SetActive(false);
      starter->carTypes.emplace_back(templ);
    }
    for (int s = 0; s < c.spawnPoints; ++s) {
      GameObject* p = GameObject::Create("Spawn");
      p->transform()->SetPosition({static_cast<float>(s) * 10, 0, 0});
      starter->spawnPoints.emplace_back(p);
    }
    if (c.playerSpawn) starter->playerSpawnPoint = GameObject::Create("PlayerSpawn");
    auto* cam = GameObject::Create("Cam")->AddComponent<game::CameraScript>();
    starter->cameraToBeAssigned = cam;
    starter->InitiateTheRaceStarter(c.aiType, c.aiCount, 1, 2, false, false);
    const size_t total = c.opponents + (c.playerSpawn ? 1 : 0);
    ASSERT_EQ(starter->spawned().size(), total);
    EXPECT_EQ(path->agents.size(), total);
    EXPECT_EQ(path->humanIsRacing, c.playerSpawn);
    if (c.playerSpawn) {
      EXPECT_EQ(path->humanRacingAt, c.playerId);
      EXPECT_EQ(cam->target.get(), starter->playerCar()->transform());
    } else {
      ASSERT_NE(cam->target.get(), nullptr);  // one of the opponents
      EXPECT_NE(cam->target->gameObject(), track);
    }
    // A valid type makes every opponent of it; cars appear above their places.
    if (c.aiType == 0)
      for (size_t k = 0; k < c.opponents; ++k) {
        EXPECT_EQ(starter->spawned()[k]->name, "Type0(Clone)");
        EXPECT_NEAR(starter->spawned()[k]->transform()->position().y, starter->spawnAbove, 1e-4f);
      }
    // A second set-up spawns nothing more.
    starter->InitiateTheRaceStarter(c.aiType, c.aiCount, 1, 2, false, false);
    EXPECT_EQ(starter->spawned().size(), total);
  }
}

}  // namespace
