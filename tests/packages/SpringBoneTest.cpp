/*
 * Runs a small chain of hair, bone and tip and reads where the tip ends up in the world.
 * SpringManager gathers the bones when it starts and then moves them as time is stepped; a bone
 * swings its tip by turning, so the distance between them should stay 1. The tests set the force,
 * the colliders or the manager's blend and then step until the effect shows. Several compare with
 * the rest position of the tip, (1, 2, 0).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "packages/spring/SpringManager.h"
#include "tests/support/Support.h"

namespace {

using namespace packages::spring;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

class SpringBoneTest : public testing_support::EngineTest {
 protected:
  // A manager with one horizontal bone of length 1 at height 2 pointing +x.
  void SetUp() override {
    EngineTest::SetUp();
    hair = GameObject::Create("Hair");
    Transform* b = GameObject::Create("Bone")->transform();
    // False keeps local values, so the local positions set next fix the rest pose.
    b->SetParent(hair->transform(), false);
    b->SetLocalPosition({0, 2, 0});
    tip = GameObject::Create("Tip")->transform();
    tip->SetParent(b, false);
    tip->SetLocalPosition({1, 0, 0});
    bone = b->gameObject()->AddComponent<SpringBone>();
    manager = hair->AddComponent<SpringManager>();
  }
  float Length() const { return Vector3::Distance(bone->transform()->position(), tip->position()); }

  GameObject* hair;
  Transform* tip;
  SpringBone* bone;
  SpringManager* manager;
};

TEST_F(SpringBoneTest, AtRestWithoutForceItStaysStill) {
  bone->springForce = Vector3::zero();
  Step(30);
  EXPECT_TRUE(tip->position() == Vector3(1, 2, 0));
  EXPECT_TRUE(bone->transform()->localRotation() == engine::Quaternion::identity());
  ASSERT_EQ(manager->springBones.size(), 1u);  // collected at start
}

TEST_F(SpringBoneTest, SettlesUnderGravityAtItsLength) {
  bone->springForce = {0, -0.002f, 0};
  Step(10);
  EXPECT_LT(tip->position().y, 2.0f);
  Step(290);
  // After 300 steps, one more must hardly move the tip, which shows that it has settled and is not
  // just passing through.
  Vector3 before = tip->position();
  Step(1);
  EXPECT_LT(Vector3::Distance(before, tip->position()), 1e-4f);  // settled
  // Balance of the pull home (0.01 along +x) and gravity: the tip hangs along (5, -1).
  EXPECT_NEAR(tip->position().y, 2.0f - 1.0f / std::sqrt(26.0f), 0.01f);
  EXPECT_NEAR(Length(), 1.0f, 1e-4f);
  EXPECT_TRUE(tip->position() == bone->currTipPos());
}

TEST_F(SpringBoneTest, ColliderPushesTheTipOut) {
  bone->springForce = Vector3::zero();
  GameObject* head = GameObject::Create("HeadSphere");
  head->transform()->SetPosition({1, 2.1f, 0});  // just above the tip
  auto* col = head->AddComponent<SpringCollider>();
  col->radius = 0.3f;
  bone->colliders.emplace_back(col);
  // The tip has a radius of its own, so it must stay away from the centre by both radii together.
  // It rests 0.1 from the centre, so it starts well inside.
  const float reach = bone->radius + col->radius;
  Step(1);
  Vector3 centre = head->transform()->position();
  EXPECT_GT(Vector3::Distance(tip->position(), centre), reach - 0.01f);
  EXPECT_LT(tip->position().y, 1.8f);
  // The push must not stretch the bone: the tip has to leave the sphere and still be 1 away from
  // the bone.
  EXPECT_NEAR(Length(), 1.0f, 1e-4f);
  Step(60);
  EXPECT_GT(Vector3::Distance(tip->position(), centre), reach - 0.02f);
  EXPECT_NEAR(Length(), 1.0f, 1e-4f);
  // Switched off, the collider no longer holds the tip down.
  col->SetEnabled(false);
  // With no force set, the pull home is what remains, and it brings the tip back to the rest
  // height of 2.
  Step(300);
  EXPECT_NEAR(tip->position().y, 2.0f, 1e-3f);
}

TEST_F(SpringBoneTest, DynamicRatioBlendsAndPausedTimeHolds) {
  bone->springForce = {0, -0.002f, 0};
  // At 0 the simulated motion does not reach the bones, so gravity leaves the rest pose unchanged;
  // at 1 it shows in full.
  manager->dynamicRatio = 0.0f;
  Step(60);
  EXPECT_TRUE(tip->position() == Vector3(1, 2, 0));
  manager->dynamicRatio = 1.0f;
  Step(30);
  Vector3 held = tip->position();
  EXPECT_LT(held.y, 1.99f);
  // Steps go on with no scaled time passing, and the sway must hold its pose instead of falling
  // back to rest.
  engine::Time::SetTimeScale(0.0f);
  Step(30);
  EXPECT_TRUE(tip->position() == held);
}

TEST_F(SpringBoneTest, StopYureResetsAndSwitchesOff) {
  std::vector<SpringManager*> started;
  // Registered before the first step, because the manager starts during it. The listener writes to
  // a local vector, so it is removed by its id once it has done its work.
  int id = SpringManager::AddStartListener([&](SpringManager* m) { started.push_back(m); });
  bone->springForce = {0, -0.002f, 0};
  Step(60);
  SpringManager::RemoveStartListener(id);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], manager);
  EXPECT_LT(tip->position().y, 1.95f);

  EXPECT_TRUE(manager->CheckDisable());
  // Puts the bones back in their rest pose and also switches the manager off, so the steps after
  // it leave the tip there.
  manager->StopYure();
  EXPECT_FALSE(manager->enabled());
  EXPECT_TRUE(tip->position() == Vector3(1, 2, 0));
  Step(10);
  EXPECT_TRUE(tip->position() == Vector3(1, 2, 0));
  // Back on, it carries on from its last tip.
  manager->SetEnabled(true);
  Step(1);
  EXPECT_LT(tip->position().y, 1.95f);

  // Restores the rest pose at once, without a step.
  manager->ResetBones();
  EXPECT_TRUE(tip->position() == Vector3(1, 2, 0));
  engine::Destroy(bone);
  Step(1);
  // The answer was true while the bone existed; with its one bone destroyed the manager now says
  // false.
  EXPECT_FALSE(manager->CheckDisable());
  Step(5);  // a missing bone is skipped
}

TEST_F(SpringBoneTest, AClonedBodySwaysWhereItIs) {
  bone->springForce = {0, -0.002f, 0};
  Step(30);
  GameObject* copy = engine::Instantiate(hair);
  // Moved after the original has swayed. A clone that kept the original's remembered world tip
  // would point back towards x = 1 instead of hanging near 10 + 1 = 11.
  copy->transform()->SetPosition({10, 0, 0});
  Step(1);
  Transform* copyTip = copy->transform()->FindDeep("Tip");
  ASSERT_NE(copyTip, nullptr);
  EXPECT_NEAR(copyTip->position().x, 11.0f, 0.05f);
  EXPECT_NEAR(Vector3::Distance(copyTip->position(), copy->transform()->Find("Bone")->position()), 1.0f, 1e-4f);
}

TEST_F(SpringBoneTest, ABoneWithoutChildIsLogged) {
  testing_support::LogCapture log;
  GameObject* lone = GameObject::Create("Lone");
  auto* b = lone->AddComponent<SpringBone>();
  auto* m = lone->AddComponent<SpringManager>();
  // Without a child there is no tip to give a length, so it stays 0. The bone is still gathered by
  // the manager, and stepping has to cope with it.
  Step(2);
  EXPECT_TRUE(log.Contains("no child bone"));
  EXPECT_EQ(m->springBones.size(), 1u);
  EXPECT_FLOAT_EQ(b->springLength(), 0.0f);
}

}  // namespace
