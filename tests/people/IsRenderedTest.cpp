// A character mesh's visibility state: an unseen body that may be frozen is
// frozen and its walk hurried; seen again, it wakes with its own speed.
#include <gtest/gtest.h>

#include "characters/RagdollGenerater.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "packages/controller/Swim.h"
#include "people/CharacterAI.h"
#include "tests/support/Support.h"
#include "visibility/IsRendered.h"

namespace {

// The component under test sits on a child mesh, while the rigidbody, collider, agent and brain
// sit on the parent "Walker", so every check here is about a report on the child reaching the
// parent. Tests call the visibility callbacks by hand instead of moving a camera.
class IsRenderedTest : public testing_support::EngineTest {
 protected:
  game::CharacterAI* ai = nullptr;
  game::IsRendered* seen = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::Rigidbody* rb = nullptr;
  engine::CapsuleCollider* capsule = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    auto* body = engine::GameObject::Create("Walker");
    rb = body->AddComponent<engine::Rigidbody>();
    capsule = body->AddComponent<engine::CapsuleCollider>();
    body->AddComponent<packages::controller::Health>();
    agent = body->AddComponent<engine::NavMeshAgent>();
    ai = body->AddComponent<game::CharacterAI>();
    auto* mesh = engine::GameObject::Create("Mesh");
    mesh->transform()->SetParent(body->transform(), false);
    seen = mesh->AddComponent<game::IsRendered>();
    Step(1);
  }
};

TEST_F(IsRenderedTest, AnUnseenBodyFreezesHurriesOnceAndWakesWithItsSpeed) {
  // The hurried speed is clamped at both ends: 0.5 is first raised to 1 and gives 4, 2 gives 8,
  // and 3.5 would give 14 but is held at 10.
  struct Case {
    float speed, hurried;
  } cases[] = {{0.5f, 4}, {2, 8}, {3.5f, 10}};  // at least 1, times 4, at most 10
  for (const Case& c : cases) {
    seen->AnimatorStop = true;
    agent->speed = c.speed;
    seen->OnBecameInvisible();
    // Without a guard the repeat would multiply 8 again, up to the limit of 10, and would store
    // the hurried speed as the body's own, so the wake below would no longer restore 2.
    seen->OnBecameInvisible();  // a second report changes nothing more
    EXPECT_FALSE(seen->isRendered);
    EXPECT_FLOAT_EQ(agent->speed, c.hurried) << c.speed;
    EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(capsule->enabled());
    // Put the brain into its skipping state first, so that the cleared LoopControl below can only
    // come from the wake.
    ai->SetAISkip();
    seen->OnBecameVisible();
    EXPECT_TRUE(seen->isRendered);
    EXPECT_FLOAT_EQ(agent->speed, c.speed);
    EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(capsule->enabled());
    EXPECT_FALSE(ai->LoopControl);
  }
}

TEST_F(IsRenderedTest, ThePlayersBodyAndABodyThatMayNotFreezeOnlyNoteIt) {
  seen->AnimatorStop = false;
  seen->OnBecameInvisible();
  EXPECT_FALSE(seen->isRendered);
  EXPECT_TRUE(capsule->enabled());
  ai->SetAISkip();
  seen->OnBecameVisible();
  EXPECT_TRUE(seen->isRendered);
  EXPECT_TRUE(ai->LoopControl) << "a body never frozen is not woken";
  // Freezing is allowed again here, so the Player tag alone keeps the collider on.
  seen->AnimatorStop = true;
  ai->gameObject()->SetTag("Player");
  seen->OnBecameInvisible();
  EXPECT_TRUE(capsule->enabled());
}

TEST_F(IsRenderedTest, BecomingThePlayerWakesTheBodyForGoodAndLeavingItAllowsFreezingAgain) {
  seen->AnimatorStop = true;
  agent->speed = 2;
  seen->OnBecameInvisible();
  ASSERT_FALSE(capsule->enabled());
  seen->StopBecame();
  EXPECT_FALSE(seen->AnimatorStop);
  EXPECT_TRUE(capsule->enabled()) << "woken at once, while still unseen";
  EXPECT_FLOAT_EQ(agent->speed, 2);
  seen->OnBecameInvisible();
  EXPECT_TRUE(capsule->enabled()) << "never frozen while played";
  seen->StartBecame();
  seen->OnBecameInvisible();
  EXPECT_FALSE(capsule->enabled());
  // The result 8 is 2 times 4, which shows that StopBecame had put the own speed back; hurrying a
  // leftover 8 would have given 10.
  EXPECT_FLOAT_EQ(agent->speed, 8);
}

TEST_F(IsRenderedTest, TheDelayedFreezeAfterCreationKeepsTheChecksAndTheSpeed) {
  // The row expected to freeze must run first: each pass ends with OnBecameVisible, and nothing in
  // the loop makes the body unseen again.
  struct Case {
    bool mayFreeze, seenBefore, frozen;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const Case& c : cases) {
    seen->AnimatorStop = c.mayFreeze;
    agent->speed = 1.5f;
    if (c.seenBefore) seen->OnBecameVisible();
    seen->AnimatorStopAfterStart();
    EXPECT_EQ(!capsule->enabled(), c.frozen) << c.mayFreeze << c.seenBefore;
    seen->AnimatorStop = true;
    seen->OnBecameVisible();
    EXPECT_TRUE(capsule->enabled()) << "a body frozen after creation wakes when seen";
    EXPECT_FLOAT_EQ(agent->speed, 1.5f);
  }
}

TEST_F(IsRenderedTest, ACarMeshOnlyKeepsItsSeenFlag) {
  seen->isCar = true;
  seen->AnimatorStop = true;
  seen->OnBecameInvisible();
  EXPECT_FALSE(seen->isRendered);
  EXPECT_TRUE(capsule->enabled());
  seen->OnBecameVisible();
  EXPECT_TRUE(seen->isRendered);
}

// A swim ability that is simply on.
class Swimming : public packages::controller::Swim {
 public:
  // Sets the inherited flag directly, so the ability counts as active without any start conditions
  // or water.
  void Set() { m_Active = true; }
};

TEST_F(IsRenderedTest, AnUnseenSwimmerKeepsItsDriftConstraintsAndCollider) {
  // The ability is added after the Step in SetUp, so a lookup made during setup could not have
  // found it.
  ai->gameObject()->AddComponent<Swimming>()->Set();
  seen->AnimatorStop = true;
  rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  rb->SetVelocity({1, 0, 0.5f});
  seen->OnBecameInvisible();
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_FLOAT_EQ(rb->velocity().x, 1);
  EXPECT_FLOAT_EQ(rb->velocity().z, 0.5f);
  EXPECT_TRUE(capsule->enabled());
}

TEST_F(IsRenderedTest, ADeadBodyStillStandingFallsAsARagdollWhenSeenInsteadOfWaking) {
  auto* ragdoll = ai->gameObject()->AddComponent<game::RagdollGenerater>();
  ai->m_RagdollGenerater = ragdoll;
  seen->AnimatorStop = true;
  seen->OnBecameInvisible();
  ASSERT_FALSE(capsule->enabled());
  // The body dies while it is already frozen. That order matters: the visible report then meets a
  // dead body that has not yet become a ragdoll, and has to choose the fall over the wake.
  ai->GetComponent<packages::controller::Health>()->SetCurrentHealth(0);
  testing_support::LogCapture log;
  seen->OnBecameVisible();
  EXPECT_TRUE(seen->isRendered);
  EXPECT_TRUE(log.Contains("Walker Ragdoll Replay m_RagdollGenerater.isRagDoll=false"));
  EXPECT_TRUE(log.Contains("RagdollONWalker")) << "switched to a ragdoll";
  EXPECT_FALSE(capsule->enabled()) << "not woken";
}

}  // namespace
