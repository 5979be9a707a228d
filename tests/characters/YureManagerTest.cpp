// Sway bones: a chain at rest stays still, a swinging tip settles back near
// its rest direction at the bone's length, a tip inside a collider is pushed
// out, and the hair-physics option stops only whole sets.
#include <gtest/gtest.h>

#include "characters/YureManager.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "packages/spring/SpringBone.h"
#include "packages/spring/SpringManager.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using game::SystemManager;
using game::YureBone;
using game::YureManager;

// Builds small hair chains, steps the engine and measures how they move, then checks the option
// that switches hair physics for all listed managers. Make assembles the body, bone, tip and
// optional collider while the body is inactive and then activates it, so the manager starts with a
// complete hierarchy. Length and AngleFromRest judge the chain from world positions of bone and
// tip. The managers enter static lists in SystemManager by themselves, and HairPhysicsONOFF acts
// through those lists.
class SwayTest : public testing_support::EngineTest {
 protected:
  // A body with one hanging bone of length 0.3 and its tip.
  struct Chain {
    // The pointers own nothing: the objects belong to the scene, so a Chain must not be used after
    // its body is destroyed.
    YureManager* manager;
    YureBone* bone;
    Transform* tip;
  };
  // The gravity value becomes the y part of the bone's spring force, so a negative one pulls down
  // and 0 leaves no pull. A collider radius of 0 means that no collider is made.
  Chain Make(const Vector3& at, float gravity, const Vector3& colliderAt = {}, float colliderRadius = 0) {
    GameObject* body = GameObject::Create("Body");
    body->SetActive(false);
    body->transform()->SetPosition(at);
    GameObject* hair = GameObject::Create("Hair");
    hair->transform()->SetParent(body->transform(), false);
    GameObject* tip = GameObject::Create("HairTip");
    tip->transform()->SetParent(hair->transform(), false);
    // This offset defines both the rest length of 0.3 and the rest direction straight down that
    // AngleFromRest assumes.
    tip->transform()->SetLocalPosition({0, -0.3f, 0});
    auto* bone = hair->AddComponent<YureBone>();
    bone->child = tip->transform();
    bone->springForce = {0, gravity, 0};
    if (colliderRadius > 0) {
      GameObject* c = GameObject::Create("Head");
      c->transform()->SetParent(body->transform(), false);
      c->transform()->SetLocalPosition(colliderAt);
      c->AddComponent<game::YureCollider>()->radius = colliderRadius;
    }
    auto* m = body->AddComponent<YureManager>();
    body->SetActive(true);
    // One frame, so that the components have started before a test reads or changes them.
    Step(1);
    return {m, bone, tip->transform()};
  }
  static float Length(const Chain& c) { return Vector3::Distance(c.bone->transform()->position(), c.tip->position()); }
  // The angle is in degrees and compares with world down, which is the rest direction only while
  // the body is not rotated. A tip 0.05 to the side and 0.3 below the bone gives about 9.5.
  static float AngleFromRest(const Chain& c) {
    return Vector3::Angle(c.tip->position() - c.bone->transform()->position(), Vector3{0, -1, 0});
  }
};

TEST_F(SwayTest, ABoneAtRestStaysStill) {
  Chain c = Make({0, 1.5f, 0}, 0);
  const Vector3 tip = c.tip->position();
  Step(60);
  EXPECT_LT(Vector3::Distance(c.tip->position(), tip), 1e-5f);
  // The field localRotation on the bone is its stored rest rotation, while the transform holds the
  // current one.
  EXPECT_LT(engine::Quaternion::Angle(c.bone->transform()->localRotation(), c.bone->localRotation), 1e-3f);
  ASSERT_EQ(SystemManager::YureManagers.size(), 1u) << "the set lists itself";
}

TEST_F(SwayTest, ASwingingTipSettlesNearRestAtTheBonesLength) {
  Chain c = Make({0, 1.5f, 0}, -0.0001f);
  // A push: the last tip sideways, as if the head had turned fast.
  c.bone->prevTipPos = c.bone->currTipPos + Vector3{0.05f, 0, 0};
  float widest = 0;
  // The length has to hold in every frame, not just at the end. The widest angle is kept because
  // the final position alone could not show that the tip had swung.
  for (int i = 0; i < 400; ++i) {
    Step(1);
    EXPECT_NEAR(Length(c), 0.3f, 1e-4f) << "frame " << i;
    widest = std::max(widest, AngleFromRest(c));
  }
  EXPECT_GT(widest, 5.0f) << "it swung";
  EXPECT_LT(AngleFromRest(c), 1.0f) << "and settled";
  const Vector3 settled = c.tip->position();
  // Ten more frames tell a tip that has come to rest from one that was just passing through the
  // rest direction.
  Step(10);
  EXPECT_LT(Vector3::Distance(c.tip->position(), settled), 1e-3f);
}

TEST_F(SwayTest, ATipInsideAColliderIsPushedOutAndKeptAtLength) {
  // The collider sits just beside the resting tip.
  Chain c = Make({0, 1.5f, 0}, 0, {0.05f, -0.3f, 0}, 0.1f);
  // The tip rests 0.05 from the collider's centre, inside its radius of 0.1. The centre lies on
  // the +x side, so the way out is towards -x, and the length check then shows that the push did
  // not stretch the bone.
  Step(1);
  const Vector3 q = c.manager->GetColliders()[0]->transform()->position();
  EXPECT_GT(Vector3::Distance(c.tip->position(), q), 0.0f);
  EXPECT_LT(c.tip->position().x, -0.01f) << "pushed away from the collider's side";
  EXPECT_NEAR(Length(c), 0.3f, 1e-4f);
}

TEST_F(SwayTest, TheHairOptionStopsWholeSetsAndStartsThemAllAgain) {
  Chain whole = Make({0, 1.5f, 0}, -0.0001f);
  Chain broken = Make({2, 1.5f, 0}, -0.0001f);
  // The empty entry makes this set incomplete, so switching off must pass over it as a whole
  // instead of stopping the bones that are left.
  broken.manager->springBones.emplace_back(nullptr);  // a bone that has gone
  GameObject* springBody = GameObject::Create("SpringBody");
  GameObject* sb = GameObject::Create("SpringHair");
  sb->transform()->SetParent(springBody->transform(), false);
  GameObject::Create("SpringTip")->transform()->SetParent(sb->transform(), false);
  sb->AddComponent<packages::spring::SpringBone>();
  auto* spring = springBody->AddComponent<packages::spring::SpringManager>();
  Step(1);
  ASSERT_EQ(SystemManager::SpringManagers.size(), 1u) << "a spring manager lists itself at its start";

  // Turned 20 degrees away from rest, so that the return to the rest rotation on switching off can
  // be seen.
  whole.bone->transform()->SetLocalEulerAngles({20, 0, 0});
  SystemManager::HairPhysicsONOFF(false);
  EXPECT_FALSE(whole.manager->enabled());
  EXPECT_LT(engine::Quaternion::Angle(whole.bone->transform()->localRotation(), whole.bone->localRotation), 1e-3f)
      << "back to rest";
  EXPECT_TRUE(broken.manager->enabled()) << "a set with a missing bone keeps running";
  EXPECT_FALSE(spring->enabled());

  // A removed body's manager drops off the list.
  engine::Destroy(broken.manager->gameObject());
  // Lets the destruction finish before the list is walked again; of the two managers listed, one
  // must remain.
  Step(1);
  SystemManager::HairPhysicsONOFF(true);
  EXPECT_TRUE(whole.manager->enabled());
  EXPECT_TRUE(spring->enabled());
  EXPECT_EQ(SystemManager::YureManagers.size(), 1u);
}

}  // namespace
