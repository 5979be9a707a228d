/*
 * Runs the character controller on real physics bodies and checks where they end up: walking,
 * turning, steps, slopes, falls, jumps, and walks led by a navigation agent. Most tests let the
 * body settle for a few steps, give it input through Move, an ability or a destination, step on,
 * and then compare position, grounded state and friction material. The navigation tests also build
 * a mesh from the scene before they add the agent and its bridge. The last two tables cover when a
 * resting or kinematic body has to look for its ground again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "packages/controller/Fall.h"
#include "packages/controller/Jump.h"
#include "packages/controller/NavMeshAgentBridge.h"
#include "tests/packages/ControllerFixture.h"

using namespace controller_test;
using packages::controller::Fall;
using packages::controller::Jump;
using packages::controller::NavMeshAgentBridge;

namespace {

class ControllerMovementTest : public ControllerTest {};

TEST_F(ControllerMovementTest, StandsStillOnFlatGroundWithTheIdleFriction) {
  Ground();
  auto* c = Body("Body", {0, 0, 0});
  Seconds(1.0f);
  EXPECT_TRUE(c->grounded());
  EXPECT_FALSE(c->isMoving());
  EXPECT_LT(Vector3::Distance(c->transform()->position(), {0, 0, 0}), 0.06f);
  EXPECT_EQ(c->CapsuleCollider()->sharedMaterial, c->GroundedIdleFrictionMaterial());
  // The next line checks the material with no step between, so the call itself has to swap it.
  c->SetPhysicMaterialMaxFriction();
  EXPECT_EQ(c->CapsuleCollider()->sharedMaterial, c->MaxFrictionMaterial());
}

TEST_F(ControllerMovementTest, WalksAndTurnsTowardTheInput) {
  Ground();
  auto* c = Body("Body", {0, 0, 0});
  // The body gets five steps on the ground before any input, so the walk starts from a settled
  // state.
  Steps(5);
  // Input to the right of a look rotation facing +z: the body goes +x and turns that way.
  c->Move(1.0f, 0.0f, Quaternion::identity());
  Seconds(2.0f);
  const Vector3 p = c->transform()->position();
  // The bound is 80 % of the distance covered in 1.6 s at MoveSpeed. The walk lasts 2 s, which
  // leaves 0.4 s for speeding up.
  EXPECT_GT(p.x, 0.8f * c->MoveSpeed * 1.6f) << "about full speed after a short start";
  EXPECT_NEAR(p.z, 0.0f, 0.05f);
  EXPECT_NEAR(p.y, 0.0f, 0.06f);
  EXPECT_TRUE(c->isMoving());
  EXPECT_GT(Vector3::Dot(c->transform()->forward(), Vector3::right()), 0.99f);
  EXPECT_EQ(c->CapsuleCollider()->sharedMaterial, c->GroundedMovingFrictionMaterial());
  EXPECT_NEAR(c->RelativeInputVector().z, 1.0f, 0.02f) << "facing its way, the input is straight ahead";

  c->StopMovement();
  // The first half second is for braking. The drift is measured over the second one, so the
  // braking distance does not count.
  Seconds(0.5f);
  const Vector3 stopped = c->transform()->position();
  Seconds(0.5f);
  EXPECT_LT(Vector3::Distance(c->transform()->position(), stopped), 0.01f);
  EXPECT_FALSE(c->isMoving());
}

TEST_F(ControllerMovementTest, AimingFacesTheLookDirectionWhileWalkingSideways) {
  Ground();
  auto* c = Body("Body", {0, 0, 0});
  c->Aim = true;
  const Quaternion look = Quaternion::Euler(0, 90, 0);  // facing +x
  c->Move(-1.0f, 0.0f, look);                           // to the left of that: +z
  Seconds(1.5f);
  EXPECT_GT(c->transform()->position().z, 2.0f);
  // The body moves along +z yet still faces +x. Without Aim it would turn toward its movement, as
  // in the test before.
  EXPECT_GT(Vector3::Dot(c->transform()->forward(), Vector3::right()), 0.99f);
  EXPECT_NEAR(c->RelativeInputVector().x, -1.0f, 0.02f);
}

TEST_F(ControllerMovementTest, TheInputReadsRelativeToTheBodysFacingAtEverySize) {
  auto* c = Body("Body", {0, 0, 0});
  // No step runs in this test, so the facing stays as set and RelativeInputVector has to be right
  // straight after Move.
  c->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // the body faces +x
  const struct {
    const char* name;
    float horizontal, forward;
    Quaternion look;
    Vector3 relative;
  } cases[] = {
      {"none", 0, 0, Quaternion::Euler(0, 35, 0), {0, 0, 0}},
      {"ahead of a look along +z: to the body's left", 0, 1, Quaternion::identity(), {-1, 0, 0}},
      {"a faint push the same way", 0, 1e-4f, Quaternion::identity(), {-1e-4f, 0, 0}},
      {"a faint push right of a look along +x", 1e-4f, 0, Quaternion::Euler(0, 90, 0), {1e-4f, 0, 0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    c->Move(k.horizontal, k.forward, k.look);
    const Vector3 r = c->RelativeInputVector();
    // The tolerance shrinks with the input. For a push of 1e-4 it is about 1e-7, so an input
    // rounded away to zero fails; a fixed 1e-3 would let it pass. The added 1e-9 leaves a hair of
    // room when there is no input.
    const float tolerance = 1e-3f * std::max(std::fabs(k.horizontal), std::fabs(k.forward)) + 1e-9f;
    EXPECT_NEAR(r.x, k.relative.x, tolerance);
    EXPECT_NEAR(r.y, 0.0f, tolerance);
    EXPECT_NEAR(r.z, k.relative.z, tolerance);
  }
}

// One row of the step test. The name becomes part of the test's name, so it may hold letters,
// digits and underscores but no spaces.
struct StepCase {
  const char* name;
  float height;
  bool climbs;
};

class StepHeights : public ControllerMovementTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepHeights, SmallStepsAreClimbedAndWallsStop) {
  const StepCase& s = GetParam();
  Ground();
  // The step's face is at z = 2.
  Block("Step", {0, s.height * 0.5f, 8.0f}, {6, s.height, 12});
  auto* c = Body("Body", {0, 0, 0});
  Steps(5);
  c->Move(0.0f, 0.6f, Quaternion::identity());
  Seconds(3.0f);
  const Vector3 p = c->transform()->position();
  if (s.climbs) {
    EXPECT_GT(p.z, 3.0f);
    // The transform is at the feet, so a body on top of the step reads the step's own height.
    EXPECT_NEAR(p.y, s.height, 0.06f);
    EXPECT_TRUE(c->grounded());
  } else {
    // The capsule's radius is 0.3, so a body touching the face at z = 2 has its centre near 1.7.
    // The two bounds accept 1.6 to 1.75, which rules out both a body that sank in and one that
    // stopped short.
    EXPECT_LT(p.z, 2.0f - 0.25f);
    EXPECT_GT(p.z, 2.0f - 0.4f) << "pressed against the face";
    EXPECT_NEAR(p.y, 0.0f, 0.06f);
  }
}

// The highest step that must be climbed is 0.3 and the lowest that must stop the body is 0.5. A
// change to the step limit inside that gap passes unnoticed.
INSTANTIATE_TEST_SUITE_P(Cases, StepHeights,
                         ::testing::Values(StepCase{"Kerb", 0.15f, true}, StepCase{"Stair", 0.3f, true},
                                           StepCase{"TooHigh", 0.5f, false}, StepCase{"Wall", 1.0f, false}),
                         [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

TEST_F(ControllerMovementTest, StandsOnAWalkableSlopeAndSlidesOffASteepOne) {
  // Two ramps going up toward +z: 25 and 60 degrees.
  GameObject* gentle = Block("Gentle", {0, 0, 0}, {4, 1, 20});
  gentle->transform()->SetRotation(Quaternion::Euler(-25, 0, 0));
  GameObject* steep = Block("Steep", {20, 0, 0}, {4, 1, 20});
  steep->transform()->SetRotation(Quaternion::Euler(-60, 0, 0));
  // Height of a ramp's top face above its centre line's origin. The slab is 1 thick, so the face
  // lies 0.5 / cos(angle) straight above the middle plane. At z = 1 this gives about 1.02 for 25
  // degrees and 2.73 for 60.
  auto surfaceY = [](float angle, float z) {
    return std::tan(angle * Mathf::Deg2Rad) * z + 0.5f / std::cos(angle * Mathf::Deg2Rad);
  };

  auto* onGentle = Body("OnGentle", {0, surfaceY(25, 1.0f) + 0.02f, 1.0f});
  auto* onSteep = Body("OnSteep", {20, surfaceY(60, 1.0f) + 0.02f, 1.0f});
  // Both bodies settle for half a second first, so the small move into contact is not taken for
  // sliding.
  Seconds(0.5f);
  const Vector3 settled = onGentle->transform()->position();
  Seconds(2.0f);
  EXPECT_TRUE(onGentle->grounded());
  EXPECT_LT(Vector3::Distance(onGentle->transform()->position(), settled), 0.05f) << "held by the idle friction";
  EXPECT_FALSE(onSteep->grounded());
  EXPECT_LT(onSteep->transform()->position().y, surfaceY(60, 1.0f) - 1.0f) << "slid down";

  // And walks up the gentle one.
  onGentle->Move(0, 0.5f, Quaternion::identity());
  Seconds(1.5f);
  EXPECT_GT(onGentle->transform()->position().z, settled.z + 1.5f);
  EXPECT_TRUE(onGentle->grounded());
}

TEST_F(ControllerMovementTest, FallsFromAHeightThenStandsAgain) {
  Ground();
  auto* c = Body("Body", {0, 3.0f, 0});
  auto* fall = c->gameObject()->AddComponent<Fall>();
  // Checked before any step: adding the ability is enough for the controller to know its Fall.
  EXPECT_EQ(c->m_Fall.get(), fall);
  bool sawFalling = false;
  int steps = 0;
  // Runs until a fall has been seen and is over. The cap of 200 steps, 4 s, turns a fall that
  // never starts or never ends into a failed check and not an endless loop.
  while (steps < 200 && !(sawFalling && !fall->IsActive())) {
    Steps(1);
    ++steps;
    if (fall->IsActive()) {
      sawFalling = true;
      EXPECT_FALSE(c->grounded());
      EXPECT_EQ(c->CapsuleCollider()->sharedMaterial, c->AirFrictionMaterial());
    }
  }
  EXPECT_TRUE(sawFalling);
  EXPECT_FALSE(fall->IsActive());
  EXPECT_TRUE(c->grounded());
  EXPECT_NEAR(c->transform()->position().y, 0.0f, 0.06f);
  // The free fall takes sqrt(2 * 3 / 9.81), about 0.78 s. The lower bound leaves room for an
  // ability that starts a little after the drop begins.
  EXPECT_GT(fall->airTime(), 0.5f) << "about 0.78 s from 3 m";
}

TEST_F(ControllerMovementTest, AStepDownIsNoFall) {
  Ground();
  // The ledge's top is at 0.2 and its edge at z = 0, so the body walks 1 m before it steps down.
  Block("Ledge", {0, 0.1f, -2.0f}, {6, 0.2f, 4});
  auto* c = Body("Body", {0, 0.2f, -1.0f});
  auto* fall = c->gameObject()->AddComponent<Fall>();
  Steps(5);
  c->Move(0, 0.5f, Quaternion::identity());
  bool fell = false;
  for (int i = 0; i < 75; ++i) {
    Steps(1);
    // Collected after each step, because a fall of one or two steps would be over by the time the
    // loop ends.
    fell |= fall->IsActive();
  }
  EXPECT_FALSE(fell);
  EXPECT_GT(c->transform()->position().z, 1.0f);
  EXPECT_NEAR(c->transform()->position().y, 0.0f, 0.06f);
}

TEST_F(ControllerMovementTest, JumpsThenLandsAndTheFallWaits) {
  Ground();
  auto* c = Body("Body", {0, 0, 0});
  auto* fall = c->gameObject()->AddComponent<Fall>();
  auto* jump = c->gameObject()->AddComponent<Jump>();
  Steps(5);
  ASSERT_TRUE(c->grounded());
  // The start needs ground under the body, which is why grounded is asserted just before. The loop
  // below checks that the same call fails in the air.
  ASSERT_TRUE(c->TryStartAbility(jump));
  float top = 0;
  bool airborne = false, fellDuringJump = false;
  int steps = 0;
  while (steps < 150 && jump->IsActive()) {
    Steps(1);
    ++steps;
    // The peak lies between steps, so the highest sampled height can miss it slightly. The
    // tolerance on top has to cover that.
    top = std::max(top, c->transform()->position().y);
    airborne |= !c->grounded();
    fellDuringJump |= fall->IsActive();
    if (!c->grounded()) EXPECT_FALSE(c->TryStartAbility(jump)) << "no second jump in the air";
  }
  EXPECT_TRUE(airborne);
  EXPECT_FALSE(fellDuringJump) << "the jump covers its own way down";
  EXPECT_FALSE(jump->IsActive());
  EXPECT_TRUE(c->grounded());
  // A take-off speed of 5 reaches v * v / (2 * g) = 25 / 19.62, about 1.27 m. Changing the default
  // jump speed means changing this 5 too.
  EXPECT_NEAR(top, 5.0f * 5.0f / (2 * 9.81f), 0.15f);
  // Up and down takes 2 * 5 / 9.81, about 1.02 s or 51 steps. 40 steps are 0.8 s.
  EXPECT_GT(steps, 40) << "about one second in the air";
  EXPECT_NEAR(c->transform()->position().y, 0.0f, 0.06f);
}

// Gives the navigation tests full control over the mesh: no cached mesh, no automatic build on
// scene load, and an agent radius equal to the capsule's 0.3.
class ControllerNavigationTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    NavMesh::SetCacheEnabled(false);
    NavMesh::SetBuildOnSceneLoad(false);
    NavMeshBuildSettings s;
    s.agentRadius = 0.3f;
    s.tileSize = 64;
    NavMesh::SetBuildSettings(s);
  }
  void TearDown() override {
    ControllerTest::TearDown();
    // The settings are static and would carry over into later tests, so default build settings go
    // back in and both switches are turned on again.
    NavMesh::SetBuildSettings(NavMeshBuildSettings{});
    NavMesh::SetCacheEnabled(true);
    NavMesh::SetBuildOnSceneLoad(true);
  }
};

TEST_F(ControllerNavigationTest, WalksToAPointThroughTheBridgeAndStandsOnTheStep) {
  Ground()->AddComponent<NavMeshModifier>();
  // A 0.3 m platform between x 3 and 9, a 1 m block in the straight way at x -1..1.
  Block("Step", {6, 0.15f, 0}, {6, 0.3f, 6})->AddComponent<NavMeshModifier>();
  Block("Crate", {0, 0.5f, 0}, {2, 1, 2})->AddComponent<NavMeshModifier>()->walkable = false;
  // The sources are collected at this moment, so the blocks and their walkable flags have to be in
  // place before it.
  NavMesh::BuildNow(NavMesh::CollectSources());
  ASSERT_TRUE(NavMesh::hasMesh());

  auto* c = Body("Walker", {-6, 0, 0});
  auto* agent = c->gameObject()->AddComponent<NavMeshAgent>();
  auto* bridge = c->gameObject()->AddComponent<NavMeshAgentBridge>();
  // Adding the bridge alone turns updatePosition off. Otherwise agent and physics would both move
  // the same transform.
  EXPECT_FALSE(agent->updatePosition) << "the body moves, not the agent";
  const Vector3 target(6, 0.3f, 1);
  ASSERT_TRUE(agent->SetDestination(target));

  bool walked = false, touchedCrate = false;
  // The bridge is not walking before the first frame, so "not walking" means arrival only once a
  // walk has been seen. 900 frames are 15 s, the limit for the whole way.
  for (int frame = 0; frame < 900 && (!walked || bridge->isWalking()); ++frame) {
    Step(1, 1.0f / 60.0f);
    walked |= bridge->isWalking();
    const Vector3 p = c->transform()->position();
    // The crate reaches 1 m from its middle and the capsule has a radius of 0.3, so a centre
    // within 1.2 m on both axes would overlap it. The straight line to the target passes x = 0 at
    // z = 0.5, well inside.
    touchedCrate |= std::fabs(p.x) < 1.2f && std::fabs(p.z) < 1.2f;
  }
  EXPECT_TRUE(walked);
  EXPECT_FALSE(bridge->isWalking()) << "arrived";
  EXPECT_FALSE(touchedCrate) << "went round the block";
  const Vector3 p = c->transform()->position();
  EXPECT_LT(Horizontal(p, target), 0.3f);
  EXPECT_NEAR(p.y, 0.3f, 0.06f);
  EXPECT_TRUE(c->grounded());
  Seconds(1.0f);
  EXPECT_LT(Horizontal(c->transform()->position(), p), 0.05f) << "stays where it stopped";
  EXPECT_LT(Vector3::Distance(agent->nextPosition(), c->transform()->position()), 0.35f)
      << "the agent follows the body";
}

// A body standing where it stopped leaves its agent at rest, so the crowd leaves
// it out; a new destination, or a push, brings it back at once.
TEST_F(ControllerNavigationTest, ARestingBridgedAgentSitsOutTheCrowdAndWalksToItsNextDestination) {
  Ground()->AddComponent<NavMeshModifier>();
  NavMesh::BuildNow(NavMesh::CollectSources());
  ASSERT_TRUE(NavMesh::hasMesh());
  auto* c = Body("Walker", {-4, 0, 0});
  auto* agent = c->gameObject()->AddComponent<NavMeshAgent>();
  auto* bridge = c->gameObject()->AddComponent<NavMeshAgentBridge>();
  // ASSERT_TRUE in a lambda leaves just the lambda. After a refused destination the test goes on
  // with its next lines.
  auto walkTo = [&](const Vector3& target) {
    ASSERT_TRUE(agent->SetDestination(target));
    bool walked = false;
    for (int frame = 0; frame < 900 && (!walked || bridge->isWalking()); ++frame) {
      Step(1, 1.0f / 60.0f);
      walked |= bridge->isWalking();
    }
    EXPECT_TRUE(walked);
    EXPECT_FALSE(bridge->isWalking()) << "arrived";
    EXPECT_LT(Horizontal(c->transform()->position(), target), 0.3f);
  };
  walkTo({2, 0, 0});
  Seconds(1.0f);
  // The scene holds a single agent, so a count of 1 means this one.
  EXPECT_EQ(NavMesh::stats().restingAgents, 1) << "the standing agent sits out the crowd step";
  EXPECT_LT(Vector3::Distance(agent->nextPosition(), c->transform()->position()), 0.35f);

  walkTo({2, 0, 5});
  Seconds(1.0f);
  EXPECT_EQ(NavMesh::stats().restingAgents, 1);

  // Moved by someone else, the body takes its agent along.
  c->transform()->SetPosition({-3, 0, 5});
  Seconds(0.5f);
  EXPECT_LT(Horizontal(agent->nextPosition(), c->transform()->position()), 0.1f);
  // Also proves that the agent plans from where the body was put and not from where it last
  // stopped.
  walkTo({-3, 0, -2});
}

// A kinematic body (seated, hidden) held still stands on what its rays last
// found; whatever moves it or hands it back to the physics makes it look again.
TEST_F(ControllerMovementTest, KinematicBodyLooksForGroundAgainOnceMovedOrFreed) {
  // Each change is a plain function pointer, so its lambda can't capture anything and gets the
  // body and the floor as arguments.
  struct Case {
    const char* name;
    void (*change)(RigidbodyCharacterController*, GameObject* ground);
    bool grounded;
  };
  const Case cases[] = {
      {"held still", [](RigidbodyCharacterController*, GameObject*) {}, true},
      {"carried over the edge",
       [](RigidbodyCharacterController* c, GameObject*) { c->transform()->SetPosition({6, 0, 0}); }, false},
      {"lifted", [](RigidbodyCharacterController* c, GameObject*) { c->transform()->SetPosition({0, 0.6f, 0}); },
       false},
      {"capsule shortened off the floor",
       [](RigidbodyCharacterController* c, GameObject*) {
         // The centre stays at 0.9, so a height of 1 puts the capsule's lower end at 0.9 - 0.5 =
         // 0.4, clear of the floor without the transform moving.
         c->CapsuleCollider()->SetHeight(1.0f);
       },
       false},
      {"freed after the floor went",
       [](RigidbodyCharacterController* c, GameObject* ground) {
         ground->SetActive(false);
         c->rigidbody()->SetIsKinematic(false);
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* ground = Block("Floor", {0, -0.5f, 0}, {4, 1, 4});
    auto* c = Body("Body", {0, 0, 0});
    // The body finds the floor while it is dynamic. The three steps after the switch then show
    // that a kinematic body keeps that result.
    Steps(3);
    c->rigidbody()->SetIsKinematic(true);
    Steps(3);
    ASSERT_TRUE(c->grounded());
    k.change(c, ground);
    Steps(3);
    EXPECT_EQ(c->grounded(), k.grounded);
    // Removed at once because the next case builds its floor and body in the same place, where
    // leftovers would hold the new body up.
    DestroyImmediate(c->gameObject());
    DestroyImmediate(ground);
  }
}

// A dynamic body asleep on the ground skips rays that would find the same; any
// change to the rays or to that ground makes it look again.
TEST_F(ControllerMovementTest, SleepingBodyLooksForGroundAgainWhenTheGroundOrTheRaysChange) {
  struct Case {
    const char* name;
    void (*change)(RigidbodyCharacterController*, GameObject* ground);
    bool grounded;
  };
  // Cases that hang on numbers: the lowered floor's top drops from 0 to -1, the shrunk one ends at
  // x = 0.5 while the body stands at 1.5, and a slope limit of -1 is below even the 0 degrees of
  // flat ground.
  const Case cases[] = {
      {"left alone", [](RigidbodyCharacterController*, GameObject*) {}, true},
      {"floor switched off", [](RigidbodyCharacterController*, GameObject* g) { g->SetActive(false); }, false},
      {"floor's collider off",
       [](RigidbodyCharacterController*, GameObject* g) { g->GetComponent<BoxCollider>()->SetEnabled(false); }, false},
      {"floor made a trigger",
       [](RigidbodyCharacterController*, GameObject* g) { g->GetComponent<BoxCollider>()->SetIsTrigger(true); },
       false},
      {"floor lowered a metre",
       [](RigidbodyCharacterController*, GameObject* g) { g->transform()->SetPosition({0, -1.5f, 0}); }, false},
      {"floor shrunk from under the feet",
       [](RigidbodyCharacterController*, GameObject* g) { g->GetComponent<BoxCollider>()->SetSize({1, 1, 1}); },
       false},
      {"floor moved to a layer the rays skip",
       [](RigidbodyCharacterController* c, GameObject* g) {
         // Both halves are needed: the floor moves to layer 9, and the mask then clears bit 9 and
         // keeps the other layers.
         g->SetLayer(9);
         c->GroundLayers = ~(1 << 9);
       },
       false},
      {"rays told to skip the floor's layer",
       [](RigidbodyCharacterController* c, GameObject*) { c->GroundLayers = ~1; }, false},
      {"standing allowed only on flatter ground",
       [](RigidbodyCharacterController* c, GameObject*) { c->SlopeLimit = -1.0f; }, false},
      {"floor destroyed", [](RigidbodyCharacterController*, GameObject* g) { DestroyImmediate(g); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The body stands 1.5 m from the middle of a 4 m floor.
    GameObject* ground = Block("Floor", {0, -0.5f, 0}, {4, 1, 4});
    auto* c = Body("Body", {1.5f, 0, 0});
    Seconds(3.0f);
    ASSERT_TRUE(c->grounded());
    ASSERT_TRUE(c->rigidbody()->IsSleeping()) << "the case needs a body at rest";
    // Three more steps run with the body already asleep, so the controller is reusing its last
    // result when the change comes.
    Steps(3);
    k.change(c, ground);
    Steps(3);
    EXPECT_EQ(c->grounded(), k.grounded);
    DestroyImmediate(c->gameObject());
    // That case has already destroyed the floor, so the pointer must not be used again. The text
    // has to match the name in the table.
    if (std::string(k.name) != "floor destroyed") DestroyImmediate(ground);
  }
}

}  // namespace
