// A character mesh's visibility state: an unseen body that may be frozen is
// frozen and its walk hurried; seen again, it wakes with its own speed.
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "people/CharacterAI.h"
#include "tests/support/Support.h"
#include "visibility/IsRendered.h"

namespace {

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
  struct Case {
    float speed, hurried;
  } cases[] = {{0.5f, 4}, {2, 8}, {3.5f, 10}};  // at least 1, times 4, at most 10
  for (const Case& c : cases) {
    seen->AnimatorStop = true;
    agent->speed = c.speed;
    seen->OnBecameInvisible();
    seen->OnBecameInvisible();  // a second report changes nothing more
    EXPECT_FALSE(seen->isRendered);
    EXPECT_FLOAT_EQ(agent->speed, c.hurried) << c.speed;
    EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(capsule->enabled());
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
  seen->AnimatorStop = true;
  ai->gameObject()->SetTag("Player");
  seen->OnBecameInvisible();
  EXPECT_TRUE(capsule->enabled());
}

}  // namespace
