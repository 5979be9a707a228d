// The race's rules on small fixtures: the smoothed path and the handles, the
// plausibility of progress readings, laps and finishing, names, the displays'
// texts and fading, and the phone's steering wheel and throttle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/support/Support.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"
#include "vehicles/AgentPathCreator.h"
#include "vehicles/AgentRaceManager.h"
#include "vehicles/RaceDisplays.h"
#include "vehicles/RaceSteering.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::AgentController;
using game::AgentPathCreator;
using game::AgentRaceManager;
using Record = game::AgentRaceManager::AgentsInRaceInfos;

class RaceRulesTest : public testing_support::EngineTest {
 protected:
  // A path creator whose control points are the given points, in order.
  AgentPathCreator* Path(const std::vector<Vector3>& points, bool circuit) {
    GameObject* go = GameObject::Create("Track");
    auto* path = go->AddComponent<AgentPathCreator>();
    path->LaunchAtStart = false;
    path->circuit = circuit;
    for (const Vector3& p : points) {
      GameObject* cp = GameObject::Create("CP");
      cp->transform()->SetParent(go->transform(), false);
      cp->transform()->SetPosition(p);
    }
    return path;
  }
  AgentController* Agent(const std::string& name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<AgentController>();
  }
  const std::vector<Vector3> square_{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
};

TEST_F(RaceRulesTest, SmoothPathPointCountsAndFallbacks) {
  struct Case {
    size_t points;
    bool circuit;
    size_t expected;
    bool warns;
  };
  const Case cases[] = {{4, true, 44, false}, {4, false, 33, false}, {3, true, 3, false}, {1, true, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << (c.circuit ? " circuit" : " open"));
    // One point alone: the far corner, so the path at the creator's own place shows.
    std::vector<Vector3> pts(square_.begin(), square_.begin() + static_cast<long>(c.points));
    if (c.points == 1) pts = {square_[2]};
    testing_support::LogCapture log;
    AgentPathCreator* path = Path(pts, c.circuit);
    const auto got = path->GetPath();
    EXPECT_EQ(got.size(), c.expected);
    EXPECT_EQ(log.Contains("A path requires 4 or more control points"), c.warns);
    if (c.points == 1) EXPECT_EQ(got[1], path->transform()->position());
    if (c.points >= 4) {
      EXPECT_EQ(got.front(), square_[0]);
      // Each span ends on the next control point (the curve passes through them).
      EXPECT_NEAR(Vector3::Distance(got[10], square_[1]), 0, 1e-3f);
    }
    engine::DestroyImmediate(path->gameObject());
  }
}

TEST_F(RaceRulesTest, ListPositionsWrapOnACircuitAndStopOnAnOpenPath) {
  struct Case {
    bool circuit;
    int pos;
    int expected;
    bool end;
  };
  const Case cases[] = {{true, -1, 3, false}, {true, 4, 0, false}, {true, 5, 1, false}, {true, 2, 2, false},
                        {false, -1, 0, false}, {false, 4, 3, false}, {false, 5, 1, true}};
  AgentPathCreator* circuit = Path(square_, true);
  AgentPathCreator* open = Path(square_, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.circuit << " " << c.pos);
    bool end = false;
    EXPECT_EQ((c.circuit ? circuit : open)->ClampListPos(c.pos, end), c.expected);
    EXPECT_EQ(end, c.end);
  }
}

TEST_F(RaceRulesTest, HandlesStayInTheTubeAndProjectionsStopAtTheSegmentEnds) {
  // 3 m off the path keeps its own line; 8 m off with radius 5 is pulled to 5 m.
  EXPECT_EQ(AgentPathCreator::TubeClamp({10, 0, 3}, {10, 0, 0}, 5), (Vector3{10, 0, 3}));
  const Vector3 pulled = AgentPathCreator::TubeClamp({10, 0, 8}, {10, 0, 0}, 5);
  EXPECT_NEAR(pulled.z, 5, 1e-4f);
  // A point before A projects onto A, one beyond B onto B.
  EXPECT_EQ(AgentPathCreator::ProjectOnSegment({-5, 0, 2}, {0, 0, 0}, {10, 0, 0}), (Vector3{0, 0, 0}));
  EXPECT_EQ(AgentPathCreator::ProjectOnSegment({15, 0, 2}, {0, 0, 0}, {10, 0, 0}), (Vector3{10, 0, 0}));
  EXPECT_EQ(AgentPathCreator::ProjectOnSegment({4, 0, 2}, {0, 0, 0}, {10, 0, 0}), (Vector3{4, 0, 0}));
}

TEST_F(RaceRulesTest, StartingGivesHandlesReportsProgressAndHappensOnce) {
  AgentPathCreator* path = Path(square_, false);
  auto* manager = path->gameObject()->AddComponent<AgentRaceManager>();
  AgentController* a = Agent("CarA", {0, 0, 0});
  a->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  path->AddNewAgent(a);
  path->StartTheRace(3);
  ASSERT_NE(a->target.get(), nullptr);
  EXPECT_EQ(a->target->gameObject()->name, "HandleFor_CarA");
  // An open path runs one lap whatever was asked.
  EXPECT_EQ(manager->HowManyLaps(), 1);
  EXPECT_TRUE(manager->IsRaceInitiated());
  // The car 30 m along the first side: progress and a handle ahead of it on the path.
  a->transform()->SetPosition({30, 0, 0});
  Step(1);
  EXPECT_NEAR(manager->agentsRacing[0].agentsCurrentLapProgress, 1 + 31.0f / manager->totalDist, 0.02f);
  const Vector3 handle = a->target->position();
  EXPECT_GT(handle.x, 30 + path->minimumHandleLead - 0.5f);
  float offPath = INFINITY;
  for (size_t i = 0; i + 1 < path->path.size(); ++i)
    offPath = std::min(offPath, Vector3::Distance(handle, AgentPathCreator::ProjectOnSegment(handle, path->path[i],
                                                                                             path->path[i + 1])));
  EXPECT_LT(offPath, 0.01f);

  testing_support::LogCapture log;
  path->AddNewAgent(Agent("Late", {0, 0, 0}));
  EXPECT_TRUE(log.Contains("You can't add more agents to the race once it's started"));
  path->StartTheRace(3);  // a second start changes nothing
  EXPECT_EQ(manager->agentsRacing.size(), 1u);
  EXPECT_EQ(manager->remainingToFinish, 1);
  Step(2);  // the late car has no record: its readings are dropped, not out of range
}

TEST_F(RaceRulesTest, ReadingsThatJumpAreIgnoredAndTheLineArmsPastFourFifths) {
  Record r;
  r.NewLapProgress(0.70f, 0.2f);  // first reading: taken as it is
  EXPECT_FLOAT_EQ(r.agentsCurrentLapProgress, 1.70f);
  r.NewLapProgress(0.95f, 0.2f);  // a jump of 0.25
  EXPECT_FLOAT_EQ(r.agentsCurrentLapProgress, 1.70f);
  EXPECT_FALSE(r.canFinishTheLap);
  r.NewLapProgress(0.85f, 0.2f);
  EXPECT_FLOAT_EQ(r.agentsCurrentLapProgress, 1.85f);
  EXPECT_FLOAT_EQ(r.longestLegalTravel, 0.85f);
  EXPECT_TRUE(r.canFinishTheLap);
  // Counted at the line: a reading near the end is now a jump, one near 0 is not.
  float still = 1;
  r.skipedFirstLap = true;
  r.FinishTheLap(3, still, true);
  EXPECT_FLOAT_EQ(r.agentsLapNumber, 2);
  r.NewLapProgress(0.99f, 0.2f);
  EXPECT_FLOAT_EQ(r.agentsCurrentLapProgress, 1.85f);
  r.NewLapProgress(0.02f, 0.2f);
  EXPECT_FLOAT_EQ(r.agentsCurrentLapProgress, 2.02f);
}

TEST_F(RaceRulesTest, CrossingsCountLapsAndFinishersSortInTheirOrder) {
  AgentPathCreator* path = Path(square_, true);
  auto* manager = path->gameObject()->AddComponent<AgentRaceManager>();
  std::vector<AgentController*> cars;
  for (int i = 0; i < 4; ++i) {
    cars.push_back(Agent("Car" + std::to_string(i), {0, 0, 0}));
    path->AddNewAgent(cars.back());
  }
  path->StartTheRace(3);
  ASSERT_EQ(manager->laps, 3);
  auto arm = [&](int i) {
    Record& r = manager->agentsRacing[static_cast<size_t>(i)];
    r.canFinishTheLap = true;
  };
  // The line lies ahead: the first crossing is the start's; then three laps.
  for (int crossing = 0; crossing < 3; ++crossing) {
    arm(0);
    manager->AgentFinishedTheLap(cars[0]);
    EXPECT_FALSE(manager->agentsRacing[0].finished) << crossing;
  }
  // Without an armed line a crossing counts for nothing (a car backing over it).
  manager->AgentFinishedTheLap(cars[0]);
  EXPECT_FALSE(manager->agentsRacing[0].finished);
  arm(0);
  manager->AgentFinishedTheLap(cars[0]);
  ASSERT_TRUE(manager->agentsRacing[0].finished);
  EXPECT_FLOAT_EQ(manager->agentsRacing[0].agentsCurrentLapProgress, 8);
  EXPECT_EQ(manager->Winner(), manager->agentsRacing[0].agentsName);
  for (int i = 1; i < 4; ++i)
    for (int crossing = 0; crossing < 4; ++crossing) {
      arm(i);
      manager->AgentFinishedTheLap(cars[static_cast<size_t>(i)]);
    }
  EXPECT_FLOAT_EQ(manager->agentsRacing[1].agentsCurrentLapProgress, 7);
  EXPECT_FLOAT_EQ(manager->agentsRacing[3].agentsCurrentLapProgress, 5);
  manager->SortTheRacingAgents();
  EXPECT_EQ(manager->GetPositionInRaceHierarchy(0), 1);
  EXPECT_EQ(manager->GetPositionInRaceHierarchy(3), 4);
  // Every racer finished: the race is over.
  EXPECT_EQ(manager->remainingToFinish, 0);
  EXPECT_TRUE(manager->isRaceConcluded);
}

TEST_F(RaceRulesTest, NamesComeFromThePoolAndOnlyThePlayersCarIsPlayer) {
  struct Case {
    bool human;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.human);
    AgentPathCreator* path = Path(square_, true);
    auto* manager = path->gameObject()->AddComponent<AgentRaceManager>();
    manager->agentNames = {"Aoi", "Ren"};
    for (int i = 0; i < 4; ++i) path->AddNewAgent(Agent("Obj" + std::to_string(i), {0, 0, 0}));
    if (c.human) path->PlayerSpawned(0);
    path->StartTheRace(2);
    const auto& recs = manager->agentsRacing;
    EXPECT_EQ(recs[0].agentsName == "Player", c.human);
    // Slot 0 used up a pool name either way; slot 1 has the other one.
    EXPECT_TRUE(recs[1].agentsName == "Aoi" || recs[1].agentsName == "Ren");
    if (!c.human) EXPECT_NE(recs[0].agentsName, recs[1].agentsName);
    EXPECT_EQ(recs[2].agentsName, "Obj2");
    EXPECT_EQ(recs[3].agentsName, "Obj3");
    engine::DestroyImmediate(path->gameObject());
  }
}

TEST_F(RaceRulesTest, DisplaysShowLapPlaceSpeedAndFadeWithDistance) {
  EXPECT_EQ(game::RaceNumberText(2), "2");
  EXPECT_EQ(game::RaceNumberText(60), "60");
  EXPECT_EQ(game::RaceNumberText(0.1f), "0.1");
  game::BillboardController label;
  struct Case {
    float d, alpha;
  };
  for (const Case c : {Case{4, 1.25f}, Case{10, 0.5f}, Case{10.01f, 0}, Case{0, 1}})
    EXPECT_FLOAT_EQ(label.AlphaAt(c.d), c.alpha) << c.d;

  GameObject* row = GameObject::Create("Row");
  auto* tab = row->AddComponent<game::AgentProgressTab>();
  tab->myName = GameObject::Create("Name")->AddComponent<engine::Text>();
  tab->myPos = GameObject::Create("Pos")->AddComponent<engine::Text>();
  tab->GiveName("Mei");
  tab->UpdateProgress(2, true);
  tab->UpdateProgress(2, true);
  EXPECT_EQ(tab->myName->text, "Mei - Finished");
  EXPECT_EQ(tab->myPos->text, "3");
}

TEST_F(RaceRulesTest, TheWheelTurnsWithTheFingerAndSpringsBack) {
  GameObject* go = GameObject::Create("Wheel");
  auto* wheel = go->AddComponent<game::SteerWheelUI>();
  wheel->centerPoint = {500, 300};
  struct Case {
    Vector2 from, to;
    float angle;
  };
  // Up to right on the right half: +90; the same on the left half: -90; inside 20 px: nothing.
  const Case cases[] = {{{500, 400}, {600, 300.001f}, 90}, {{499.999f, 400}, {400, 300.001f}, -90},
                        {{500, 310}, {510, 300}, 0}};
  for (const Case& c : cases) {
    wheel->wheelAngle = 0;
    wheel->wheelBeingHeld = true;
    wheel->wheelPrevAngle = wheel->PointerAngle(c.from);
    wheel->DragEvent(c.to);
    EXPECT_NEAR(wheel->wheelAngle, c.angle, 0.1f) << c.angle;
  }
  wheel->wheelAngle = 270;
  wheel->wheelBeingHeld = false;
  Step(8, 0.03f);  // 0.24 s: 30 degrees still to go
  EXPECT_NEAR(wheel->wheelAngle, 30, 1);
  Step(2, 0.03f);
  EXPECT_EQ(wheel->wheelAngle, 0);
  EXPECT_FLOAT_EQ(wheel->GetClampedValue(), 0);
}

TEST_F(RaceRulesTest, TheThrottleRampsInOnlyOnceAfterStart) {
  GameObject* go = GameObject::Create("Input");
  auto* input = go->AddComponent<game::SendUIInput>();
  input->SetInputY(1);
  Step(1, 0.1f);  // frames of 0.1 s: each call ramps by half
  EXPECT_FLOAT_EQ(input->LerpY(), 0.5f);
  EXPECT_FLOAT_EQ(input->LerpY(), 1);
  // The ramp is over for good: a new wish is followed at once.
  input->SetInputY(-1);
  EXPECT_FLOAT_EQ(input->LerpY(), -1);
  input->SetInputY(0.3f);
  EXPECT_FLOAT_EQ(input->LerpY(), 0.3f);
}

}  // namespace
