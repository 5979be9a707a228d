/*
 * Walks NavMeshAgent components over small meshes built from boxes and checks what they report and
 * where they end up. A typical test builds a mesh, creates agents, sets destinations, advances the
 * engine by frames with Step or by seconds with RunFor, then reads the agent, its Transform and
 * NavMesh::stats(). Path requests are answered during a step, so the state right after
 * SetDestination differs from the state one frame later. The NavMesh settings are static and
 * outlive a test, so the fixture changes them before each one and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

// A 40 m square of ground with a 4 x 8 m block in the middle (x -2..2, z -4..4).
class NavAgentTest : public EngineTest {
 protected:
  // With the cache and the build on scene load both off, a mesh comes only from the sources a test
  // passes in, not from a file or a loaded scene.
  void SetUp() override {
    EngineTest::SetUp();
    NavMesh::SetCacheEnabled(false);
    NavMesh::SetBuildOnSceneLoad(false);
    NavMeshBuildSettings s;
    // Counted in voxel cells: 64 cells make a 12.8 m tile, so the 40 m ground is split over
    // several tiles and walks cross tile borders.
    s.tileSize = 64;
    NavMesh::SetBuildSettings(s);
  }
  // The engine goes down first, then the static settings return to their defaults so that later
  // fixtures do not inherit them.
  void TearDown() override {
    EngineTest::TearDown();
    NavMesh::SetBuildSettings(NavMeshBuildSettings{});
    NavMesh::SetCacheEnabled(true);
    NavMesh::SetBuildOnSceneLoad(true);
  }

  // Pass false for open ground, where paths are straight and distances can be worked out by hand.
  static std::vector<NavMeshBuildSource> Town(bool block = true) {
    std::vector<NavMeshBuildSource> s;
    // The box is 1 m thick and centred at y = -0.5, which puts its top, the walking surface, at y
    // = 0.
    s.push_back(NavMeshBuildSource::Box(TRS({0, -0.5f, 0}, Quaternion::identity(), Vector3::one()), {40, 1, 40}));
    if (block)
      s.push_back(NavMeshBuildSource::Box(TRS({0, 1, 0}, Quaternion::identity(), Vector3::one()), {4, 2, 8},
                                          NavMeshSourceKind::Obstacle));
    return s;
  }

  // The position must be set before AddComponent: the agent joins the mesh where its Transform
  // stands at that moment, without waiting for a frame.
  static NavMeshAgent* MakeAgent(const Vector3& at, const std::string& name = "walker") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }

  // Tests in plan only and ignores height. The margin widens the block on each side: 0.3 counts
  // anything within |x| < 2.3 and |z| < 4.3 as inside.
  static bool InsideBlock(const Vector3& p, float margin = 0.0f) {
    return std::fabs(p.x) < 2.0f + margin && std::fabs(p.z) < 4.0f + margin;
  }
};

TEST_F(NavAgentTest, WalksAroundTheBlockReportingRemainingDistanceAndPath) {
  NavMesh::BuildNow(Town());
  NavMeshAgent* agent = MakeAgent({-6, 0, 0});
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
  // Without a path the distance is 0; infinity is kept for a path still being worked out.
  EXPECT_EQ(agent->remainingDistance(), 0.0f);

  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  EXPECT_TRUE(agent->pathPending());
  // Infinity while pending keeps a caller that compares the distance with a threshold from taking
  // the agent for arrived before its path exists.
  EXPECT_EQ(agent->remainingDistance(), Mathf::Infinity);

  Step();
  ASSERT_FALSE(agent->pathPending());
  ASSERT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  const float first = agent->remainingDistance();
  // The straight line is 12 m; going round the block is longer.
  EXPECT_GT(first, 13.0f);
  // The shortest way round the eroded corners is about 16.6 m, so the two bounds rule out both a
  // line through the block and a needless detour.
  EXPECT_LT(first, 18.0f);
  // Start, goal and at least one turn between them.
  EXPECT_GE(agent->path().corners.size(), 3u);

  float last = first;
  int frames = 0;
  bool sawMoving = false;
  // The frame cap ends the loop for an agent that gets stuck; the check on frames below then fails
  // instead of the test hanging.
  while (agent->hasPath() && frames < 900) {
    Step();
    ++frames;
    const Vector3 p = agent->transform()->position();
    EXPECT_FALSE(InsideBlock(p, 0.3f)) << "frame " << frames << " at " << p.x << "," << p.z;
    // The step just taken may have finished the path, and the distance would then read 0 without
    // being a sample of the walk.
    if (!agent->hasPath()) break;
    const float rem = agent->remainingDistance();
    // Compared with the previous frame, not the start, so the 5 cm of slack covers small
    // corrections when the path is adjusted.
    EXPECT_LE(rem, last + 0.05f) << "frame " << frames;
    last = rem;
    // Latches once the agent has come near its full 3.5 m/s, so a crawl all the way would not
    // pass.
    sawMoving |= agent->velocity().magnitude() > 3.0f;
  }
  EXPECT_TRUE(sawMoving);
  // With no stopping distance set, arriving drops the path. An agent that halts at a stopping
  // distance keeps it, as the next test shows.
  EXPECT_FALSE(agent->hasPath());
  EXPECT_LT(frames, 900);
  // About 14 m at 3.5 m/s.
  EXPECT_GT(frames, 200);
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {6, 0, 0}), 0.15f);
  // Arrival ends the path before the agent is quite at rest, so it gets 30 frames to brake.
  Step(30);
  EXPECT_LT(agent->velocity().magnitude(), 0.05f);
  // The agent turned to face its way.
  EXPECT_NE(agent->transform()->rotation(), Quaternion::identity());
}

TEST_F(NavAgentTest, StoppingDistanceKeepsThePathAndStopsShort) {
  NavMesh::BuildNow(Town(false));
  NavMeshAgent* agent = MakeAgent({-8, 0, 0});
  // With the goal at x = 8 the agent should come to rest near x = 6; the window of 1.5 to 2.3 m
  // allows for braking.
  agent->stoppingDistance = 2.0f;
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  RunFor(8.0f);
  const float d = Vector3::Distance(agent->transform()->position(), {8, 0, 0});
  EXPECT_GT(d, 1.5f);
  EXPECT_LT(d, 2.3f);
  // The goal itself was not reached, so the path stays and the remaining distance settles at about
  // the stopping distance.
  EXPECT_TRUE(agent->hasPath());
  EXPECT_LE(agent->remainingDistance(), 2.05f);
  EXPECT_LT(agent->velocity().magnitude(), 0.05f);
}

TEST_F(NavAgentTest, IsStoppedHaltsAndResumes) {
  NavMesh::BuildNow(Town(false));
  NavMeshAgent* agent = MakeAgent({-8, 0, 0});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  RunFor(1.0f);
  agent->isStopped = true;
  RunFor(1.0f);
  // Sampled a full second after the stop, so the braking distance does not count as movement.
  const Vector3 held = agent->transform()->position();
  RunFor(1.0f);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), held), 0.01f);
  EXPECT_TRUE(agent->hasPath());
  agent->isStopped = false;
  RunFor(1.0f);
  // Clearing the flag is enough to resume: the path was kept and no new destination is given.
  EXPECT_GT(agent->transform()->position().x, held.x + 1.0f);
}

TEST_F(NavAgentTest, WithoutUpdatePositionOnlyNextPositionMoves) {
  NavMesh::BuildNow(Town(false));
  NavMeshAgent* agent = MakeAgent({-8, 0, 2});
  // Uncouples the two positions: the simulation advances nextPosition while the Transform stays
  // where the caller puts it.
  agent->updatePosition = false;
  agent->updateRotation = false;
  ASSERT_TRUE(agent->SetDestination({8, 0, 2}));
  RunFor(2.0f);
  EXPECT_EQ(agent->transform()->position(), Vector3(-8, 0, 2));
  // Two seconds at 3.5 m/s would reach x = -1; the limit of -3 leaves 2 m for speeding up.
  EXPECT_GT(agent->nextPosition().x, -3.0f);
  EXPECT_TRUE(agent->hasPath());

  // A body moved elsewhere does not drag the simulation with it.
  agent->transform()->SetPosition({-8, 0, -5});
  const float x = agent->nextPosition().x;
  Step();
  EXPECT_NEAR(agent->nextPosition().z, 2.0f, 0.05f);
  EXPECT_GT(agent->nextPosition().x, x);

  // Aligning the simulation with the body: a short hop slides, a far one jumps.
  agent->SetNextPosition(agent->nextPosition() + Vector3(0, 0, 0.5f));
  // Read without a Step in between, because SetNextPosition takes effect at once: 2 + 0.5 gives z
  // = 2.5.
  EXPECT_NEAR(agent->nextPosition().z, 2.5f, 0.05f);
  agent->SetNextPosition({-8, 0, -5});
  EXPECT_LT(Vector3::Distance(agent->nextPosition(), {-8, 0, -5}), 0.05f);
  // After the jump the old corners may no longer fit, so a path being recomputed is as good as a
  // kept one. What matters is that the destination survives.
  EXPECT_TRUE(agent->hasPath() || agent->pathPending());

  // Coupled again: the Transform follows the simulation.
  agent->updatePosition = true;
  RunFor(1.0f);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), agent->nextPosition()), 1e-3f);
  EXPECT_GT(agent->transform()->position().x, -8.0f + 0.5f);
}

TEST_F(NavAgentTest, DisabledAgentStopsAndRejoinsAtItsTransform) {
  NavMesh::BuildNow(Town(false));
  NavMeshAgent* agent = MakeAgent({-8, 0, 0});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  RunFor(1.0f);
  agent->SetEnabled(false);
  const Vector3 held = agent->transform()->position();
  RunFor(1.0f);
  // Exact equality is intended: a disabled agent must not write to its Transform at all, not even
  // to coast to a halt.
  EXPECT_EQ(agent->transform()->position(), held);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  {
    LogCapture log;
    // A disabled agent refuses the request outright and logs it; nothing is remembered for when it
    // is enabled again.
    EXPECT_FALSE(agent->SetDestination({8, 0, 0}));
    EXPECT_TRUE(log.Contains("disabled NavMeshAgent"));
  }

  agent->transform()->SetPosition({3, 0, 5});
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
  // It rejoins where the Transform was moved to meanwhile, not where it left the mesh.
  EXPECT_LT(Vector3::Distance(agent->nextPosition(), {3, 0, 5}), 0.05f);
  // Half a second of standing still shows that the destination set before disabling is not taken
  // up again.
  RunFor(0.5f);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {3, 0, 5}), 0.05f);

  // Deactivating the object does the same.
  ASSERT_TRUE(agent->SetDestination({-8, 0, 5}));
  RunFor(0.5f);
  agent->gameObject()->SetActive(false);
  const Vector3 held2 = agent->transform()->position();
  RunFor(0.5f);
  EXPECT_EQ(agent->transform()->position(), held2);
}

TEST_F(NavAgentTest, WarpResetPathAndOffMeshAgents) {
  NavMesh::BuildNow(Town());
  NavMeshAgent* agent = nullptr;
  {
    LogCapture log;
    // The ground ends at z = 20, so this spot is 40 m from the mesh. The agent is still created,
    // but stays off the mesh and only logs.
    agent = MakeAgent({0, 0, 60});
    EXPECT_TRUE(log.Contains("not close enough to the navmesh"));
  }
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({6, 0, 0}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);

  // A failed Warp leaves the agent as it was, off the mesh; one that succeeds is how a stranded
  // agent gets on.
  EXPECT_FALSE(agent->Warp({0, 0, 80}));
  EXPECT_FALSE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->Warp({-6, 0.5f, 1}));
  EXPECT_TRUE(agent->isOnNavMesh());
  // The target was 0.5 m up; Warp snaps it down to the surface at y = 0.
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {-6, 0, 1}), 0.05f);

  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  RunFor(0.5f);
  EXPECT_TRUE(agent->hasPath());
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  // ResetPath clears path and distance at once, while the speed runs down over the following
  // frames.
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  RunFor(1.0f);
  EXPECT_LT(agent->velocity().magnitude(), 0.05f);

  // Warp drops the path too.
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  RunFor(0.5f);
  ASSERT_TRUE(agent->Warp({-6, 0, -6}));
  EXPECT_FALSE(agent->hasPath());
  RunFor(0.5f);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {-6, 0, -6}), 0.05f);

  // A destination nowhere near the mesh is refused.
  EXPECT_FALSE(agent->SetDestination({0, 30, 0}));
  // The point is 30 m above the ground. A refused request shows up as PathInvalid even though the
  // agent is still on the mesh.
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
}

TEST_F(NavAgentTest, MoveIsConstrainedToTheMesh) {
  NavMesh::BuildNow(Town());
  NavMeshAgent* agent = MakeAgent({-4, 0, 0});
  // Move acts at once, without a Step and without a path: -4 + 1 puts the agent at x = -3.
  agent->Move({1, 0, 0});
  // The block's edge is at x = -2, eroded by the agent radius.
  EXPECT_NEAR(agent->transform()->position().x, -3.0f, 0.05f);
  agent->Move({3, 0, 0});
  // The full 3 m would end at x = 0 inside the block. The agent is held at about -2 - 0.5 = -2.5,
  // with slack for voxel rounding.
  EXPECT_LE(agent->transform()->position().x, -2.4f);
  EXPECT_GE(agent->transform()->position().x, -2.8f);
}

TEST_F(NavAgentTest, ExternalMovesOfTheTransformAreFollowed) {
  NavMesh::BuildNow(Town(false));
  NavMeshAgent* agent = MakeAgent({-8, 0, 0});
  Step();
  agent->transform()->SetPosition({-7.5f, 0, 0});  // a nudge: slides
  // A Transform moved from outside is noticed on the next frame, so nextPosition is right only
  // after this step.
  Step();
  EXPECT_NEAR(agent->nextPosition().x, -7.5f, 0.05f);
  agent->transform()->SetPosition({10, 0, 10});  // a teleport: jumps
  Step();
  EXPECT_LT(Vector3::Distance(agent->nextPosition(), {10, 0, 10}), 0.05f);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {10, 0, 10}), 0.05f);
}

TEST_F(NavAgentTest, BaseOffsetLiftsTheTransform) {
  NavMesh::BuildNow(Town(false));
  NavMeshAgent* agent = MakeAgent({-8, 1, 0});
  agent->baseOffset = 1.0f;
  // The offset was set after the agent had joined the mesh; switching it off and on makes it join
  // again with the offset in force.
  agent->SetEnabled(false);
  agent->SetEnabled(true);
  ASSERT_TRUE(agent->SetDestination({-4, 0, 0}));
  RunFor(3.0f);
  EXPECT_NEAR(agent->transform()->position().y, 1.0f, 0.05f);
  EXPECT_NEAR(agent->transform()->position().x, -4.0f, 0.15f);
  // nextPosition includes the offset: the mesh is at y = 0, and both it and the Transform read 1.
  EXPECT_NEAR(agent->nextPosition().y, 1.0f, 0.05f);
}

TEST_F(NavAgentTest, RequestsBeforeTheMeshIsReadyWaitForIt) {
  NavMeshAgent* agent = MakeAgent({-6, 0, 0});
  NavMesh::BuildAsync(Town());
  EXPECT_FALSE(agent->isOnNavMesh());
  // A build under way is enough for the request to be accepted; it stays pending until there is a
  // mesh to search.
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  EXPECT_TRUE(agent->pathPending());
  EXPECT_EQ(agent->remainingDistance(), Mathf::Infinity);
  NavMesh::WaitForPendingWork();
  // No Step has run since the build, so finishing the work is what puts waiting agents on the
  // mesh.
  EXPECT_TRUE(agent->isOnNavMesh());
  RunFor(8.0f);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {6, 0, 0}), 0.15f);

  // No mesh and none coming: refused with a line in the log.
  NavMesh::RemoveAllNavMeshData();
  LogCapture log;
  EXPECT_FALSE(agent->SetDestination({0, 0, 6}));
  EXPECT_TRUE(log.Contains("no navmesh"));
}

TEST_F(NavAgentTest, InstantiateCopiesSettingsAndTemplatesNeverJoin) {
  NavMesh::BuildNow(Town(false));
  GameObject* tpl = nullptr;
  NavMeshAgent* tplAgent = nullptr;
  // Objects created between the two calls are templates: they hold settings to copy from but never
  // take part in the crowd.
  Engine::Get().BeginTemplateBuild();
  tpl = GameObject::Create("npc");
  tplAgent = tpl->AddComponent<NavMeshAgent>();
  tplAgent->speed = 1.25f;
  tplAgent->stoppingDistance = 0.6f;
  // Mask 1 admits area 0 only, which is the area of the plain ground, so copies can still join the
  // mesh.
  tplAgent->areaMask = 1;
  Engine::Get().EndTemplateBuild();
  Step();
  EXPECT_FALSE(tplAgent->isOnNavMesh());
  EXPECT_FALSE(tplAgent->SetDestination({5, 0, 5}));

  GameObject* a = Instantiate(tpl, Vector3(-5, 0, 0), Quaternion::identity());
  auto* agent = a->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  // The values are copied, not computed, so exact float comparison holds.
  EXPECT_EQ(agent->speed, 1.25f);
  EXPECT_EQ(agent->stoppingDistance, 0.6f);
  EXPECT_EQ(agent->areaMask, 1);
  EXPECT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  RunFor(1.0f);

  // A copy of a walking agent starts without its path.
  GameObject* b = Instantiate(a);
  auto* copy = b->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(copy->isOnNavMesh());
  EXPECT_FALSE(copy->hasPath());
  EXPECT_TRUE(agent->hasPath());
  // The template's 1.25 m/s is what the copy really walks at, not merely what its field says.
  EXPECT_LT(agent->velocity().magnitude(), 1.3f);
}

TEST_F(NavAgentTest, ManyAgentsFitInTheCrowd) {
  NavMesh::BuildNow(Town(false));
  std::vector<NavMeshAgent*> agents;
  // Twenty columns by fifteen rows, x from -18 to 16.2 and z from -18 to 15.6. The 1.8 m spacing
  // is wider than two agent radii, so nobody starts out overlapping.
  for (int i = 0; i < 300; ++i) {
    const float x = -18.0f + static_cast<float>(i % 20) * 1.8f;
    const float z = -18.0f + static_cast<float>(i / 20) * 2.4f;
    agents.push_back(MakeAgent({x, 0, z}, "crowd" + std::to_string(i)));
  }
  for (NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
  for (size_t i = 0; i < agents.size(); ++i) {
    const Vector3 p = agents[i]->transform()->position();
    // Each agent heads for its mirror image in x, which sends the two halves through each other.
    // The column at x = 0 is already at its goal, one reason why the test asks for 200 movers
    // rather than 300.
    EXPECT_TRUE(agents[i]->SetDestination({-p.x, 0, p.z}));
  }
  RunFor(1.0f);
  int moving = 0;
  for (NavMeshAgent* a : agents) moving += a->velocity().magnitude() > 0.5f;
  EXPECT_GT(moving, 200);
}

TEST_F(NavAgentTest, PushedOutOfAnObstacleThatDoesNotCarve) {
  NavMesh::BuildNow(Town(false));
  GameObject* box = GameObject::Create("crate");
  box->transform()->SetPosition({0, 1, 0});
  auto* obstacle = box->AddComponent<NavMeshObstacle>();
  // The crate covers x and z from -1 to 1. It does not carve, so the mesh is whole beneath it and
  // the path at z = 0.3 leads straight through.
  obstacle->size = {2, 2, 2};
  NavMeshAgent* agent = MakeAgent({-6, 0, 0.3f});
  // With steering around obstacles off, only being pushed out can keep the agent clear of the
  // crate.
  agent->obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
  ASSERT_TRUE(agent->SetDestination({6, 0, 0.3f}));
  for (int i = 0; i < 240; ++i) {
    Step();
    const Vector3 p = agent->transform()->position();
    // The agent radius is 0.5 m; 0.45 allows it to sink in by 5 cm. Arrival is not asked for, only
    // that no frame ends inside.
    ASSERT_FALSE(std::fabs(p.x) < 1.0f + 0.45f && std::fabs(p.z) < 1.0f + 0.45f) << "frame " << i;
  }
}

TEST_F(NavAgentTest, CarvingObstacleSwitchedOnAndOffReroutesAgents) {
  NavMesh::BuildNow(Town(false));
  GameObject* gate = GameObject::Create("gate");
  gate->transform()->SetPosition({0, 1, 0});
  auto* obstacle = gate->AddComponent<NavMeshObstacle>();
  obstacle->size = {1, 2, 30};
  obstacle->carving = true;
  // Switched off before any frame runs, so the first path is the straight 12 m.
  gate->SetActive(false);

  NavMeshAgent* agent = MakeAgent({-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  Step();
  EXPECT_LT(agent->remainingDistance(), 12.1f);

  gate->SetActive(true);
  // The order matters: one frame to notice the obstacle, the wait to finish the rebuilt tiles,
  // then a few frames for the agent to replan on them.
  Step();
  NavMesh::WaitForPendingWork();
  Step(3);
  // The wall leaves 5 m each side: around it is much longer.
  EXPECT_TRUE(agent->hasPath() || agent->pathPending());
  RunFor(0.5f);
  // The wall reaches to z = 15 on either side, so the way round is roughly 35 m, well over the
  // limit even after half a second of walking.
  EXPECT_GT(agent->remainingDistance(), 20.0f);

  // Open again: straight at the goal from wherever it got to.
  gate->SetActive(false);
  Step();
  NavMesh::WaitForPendingWork();
  RunFor(0.5f);
  // Distance left equal to the straight-line distance means a single leg, wherever the agent had
  // got to by then.
  EXPECT_NEAR(agent->remainingDistance(), Vector3::Distance(agent->nextPosition(), {6, 0, 0}), 0.3f);
}

// Idle agents with nobody moving near them sit out the crowd's step; a new
// destination, a stop lifted or a walker coming close brings them back.
TEST_F(NavAgentTest, IdleAgentsSitOutTheCrowdStepUntilTheyHaveSomethingToDo) {
  NavMesh::BuildNow(Town(false));
  NavMeshAgent* a = MakeAgent({-15, 0, -15}, "a");
  NavMeshAgent* b = MakeAgent({15, 0, 15}, "b");
  NavMeshAgent* stopped = MakeAgent({15, 0, -15}, "stopped");
  ASSERT_TRUE(stopped->SetDestination({15, 0, -5}));
  stopped->isStopped = true;
  RunFor(0.5f);
  // The stopped agent counts as resting although it has a path, so having a path does not by
  // itself keep an agent in the step.
  EXPECT_EQ(NavMesh::stats().restingAgents, 3);

  ASSERT_TRUE(a->SetDestination({-15, 0, -8}));
  Step();
  EXPECT_EQ(NavMesh::stats().restingAgents, 2);
  RunFor(4.0f);
  EXPECT_LT(Vector3::Distance(a->transform()->position(), {-15, 0, -8}), 0.1f);
  EXPECT_FALSE(a->hasPath());
  // The stopped one kept its path while it sat out, and walks it when let go.
  EXPECT_LT(Vector3::Distance(stopped->transform()->position(), {15, 0, -15}), 0.01f);
  EXPECT_TRUE(stopped->hasPath());
  stopped->isStopped = false;
  RunFor(4.0f);
  EXPECT_LT(Vector3::Distance(stopped->transform()->position(), {15, 0, -5}), 0.1f);
  RunFor(0.5f);
  // An agent that has just arrived needs a moment to settle before it counts as resting.
  EXPECT_EQ(NavMesh::stats().restingAgents, 3);
  EXPECT_LT(Vector3::Distance(b->transform()->position(), {15, 0, 15}), 0.01f);
}

TEST_F(NavAgentTest, AWalkerStillMeetsAStandingAgentThatSatOut) {
  NavMesh::BuildNow(Town(false));
  NavMeshAgent* standing = MakeAgent({-10, 0, 10}, "standing");
  NavMeshAgent* walker = MakeAgent({-18, 0, 10}, "walker");
  RunFor(0.5f);
  // If either were still being stepped, the walk below would not show that a resting agent is
  // brought back.
  ASSERT_EQ(NavMesh::stats().restingAgents, 2);
  ASSERT_TRUE(walker->SetDestination({-2, 0, 10}));
  float closest = Mathf::Infinity;
  for (int f = 0; f < 60 * 8; ++f) {
    Step();
    const Vector3 d = walker->transform()->position() - standing->transform()->position();
    // Height is left out, so this is the gap between the two centres in plan.
    closest = std::min(closest, std::sqrt(d.x * d.x + d.z * d.z));
  }
  // Straight through would pass at 0 m; the two radii add up to 1 m.
  EXPECT_GT(closest, 0.7f);
  EXPECT_LT(Vector3::Distance(walker->transform()->position(), {-2, 0, 10}), 0.5f);
}

TEST_F(NavAgentTest, AnUnseenAgentIsSteppedInTurnAndKeepsItsPace) {
  NavMesh::BuildNow(Town(false));
  // Both start at the same x and cross the same 24 m on lanes 8 m apart, so their x values can be
  // compared and they stay out of each other's way.
  NavMeshAgent* seen = MakeAgent({-12, 0, -4}, "seen");
  NavMeshAgent* unseen = MakeAgent({-12, 0, 4}, "unseen");
  unseen->unseen = true;
  ASSERT_TRUE(seen->SetDestination({12, 0, -4}));
  ASSERT_TRUE(unseen->SetDestination({12, 0, 4}));
  Step(10);
  // Walking, the unseen one moves on one frame in three and keeps up.
  int moves = 0;
  for (int f = 0; f < 60; ++f) {
    const Vector3 before = unseen->transform()->position();
    Step();
    moves += unseen->transform()->position() != before;
  }
  // 60 frames at one in three gives exactly 20. Both agents must still be walking throughout, and
  // 24 m is long enough for that.
  EXPECT_EQ(moves, 20);
  // Waiting its turn leaves the unseen agent at most two frames behind, about 0.12 m at 3.5 m/s
  // and 60 frames a second.
  EXPECT_NEAR(unseen->transform()->position().x, seen->transform()->position().x, 0.3f);
  EXPECT_NEAR(unseen->transform()->position().z, 4.0f, 0.05f);

  // Seen again between its turns: stepped by the time it is owed, then every frame.
  while (true) {
    const Vector3 before = unseen->transform()->position();
    Step();
    if (unseen->transform()->position() != before) break;
  }
  // The loop ended on the frame of a turn, so the flag changes right after one and the next step
  // comes earlier than the usual turn would.
  unseen->unseen = false;
  Step();
  EXPECT_NEAR(unseen->transform()->position().x, seen->transform()->position().x, 0.3f);
  for (int f = 0; f < 10; ++f) {
    const Vector3 before = unseen->transform()->position();
    Step();
    EXPECT_NE(unseen->transform()->position(), before) << "frame " << f;
  }

  // Unseen to the end: it arrives where the seen one does, about as soon.
  unseen->unseen = true;
  // -1 means not there yet. Each is set once, to the first frame on which that agent no longer has
  // a path.
  int seenAt = -1, unseenAt = -1;
  for (int f = 0; f < 60 * 10 && (seenAt < 0 || unseenAt < 0); ++f) {
    Step();
    if (seenAt < 0 && !seen->hasPath()) seenAt = f;
    if (unseenAt < 0 && !unseen->hasPath()) unseenAt = f;
  }
  ASSERT_GE(seenAt, 0);
  ASSERT_GE(unseenAt, 0);
  // Its slowing down at the end takes longer steps: it may settle a little sooner.
  EXPECT_NEAR(unseenAt, seenAt, 24);
  EXPECT_LT(Vector3::Distance(unseen->transform()->position(), {12, 0, 4}), 0.15f);
  RunFor(0.5f);
  EXPECT_EQ(NavMesh::stats().restingAgents, 2) << "both sit out once there";
}

}  // namespace
