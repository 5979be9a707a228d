// Character joints (ragdoll limbs) and fixed joints.
#include <algorithm>
#include <cmath>

#include "tests/engine/PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kBone = 0.5f;

class PhysicsJointTest : public PhysicsTest {
 protected:
  // A limb bone along +X from `start`: capsule, body and joint at its start.
  static GameObject* Bone(const std::string& name, const Vector3& start, Rigidbody* connected) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(start + Vector3(kBone * 0.5f, 0, 0));
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->SetDirection(0);
    cap->SetRadius(0.08f);
    cap->SetHeight(kBone);
    Body(go, 2);
    auto* j = go->AddComponent<CharacterJoint>();
    j->connectedBody = connected;
    j->anchor = {-kBone * 0.5f, 0, 0};
    j->axis = {1, 0, 0};
    j->swingAxis = {0, 0, 1};
    return go;
  }
  // This bone's turn about its own axis relative to `parent` (degrees), taking
  // both as starting aligned.
  static float Twist(const Quaternion& parent, const Quaternion& child) {
    Quaternion q = Quaternion::Inverse(parent) * child;
    float t = 2.0f * std::atan2(q.x, q.w) * Mathf::Rad2Deg;
    if (t > 180) t -= 360;
    if (t < -180) t += 360;
    return t;
  }
  // Angle between the two bones' axes (degrees).
  static float Swing(const Transform* parent, const Transform* child) {
    return Vector3::Angle(parent->right(), child->right());
  }
};

TEST_F(PhysicsJointTest, RagdollChainHangsWithinItsLimits) {
  GameObject* hips = Box("Hips", {0, 5, 0}, {0.3f, 0.3f, 0.3f});
  Rigidbody* hipsBody = Body(hips, 10);
  hipsBody->SetIsKinematic(true);
  // Three bones straight out sideways: gravity pulls each joint hard against
  // its 30 degree swing limit.
  std::vector<GameObject*> bones;
  Rigidbody* prev = hipsBody;
  Vector3 start{0.15f, 5, 0};
  for (int i = 0; i < 3; ++i) {
    GameObject* b = Bone("Bone" + std::to_string(i), start, prev);
    auto* j = b->GetComponent<CharacterJoint>();
    j->swing1Limit.limit = 30;
    j->swing2Limit.limit = 10;
    j->lowTwistLimit.limit = -10;
    j->highTwistLimit.limit = 20;
    bones.push_back(b);
    prev = b->GetComponent<Rigidbody>();
    start += Vector3(kBone, 0, 0);
  }
  // Watch every step: the chain swings like a pendulum, but no joint goes far
  // past its limit, even in the first drop, and every limit is reached (it is
  // what holds the bones up).
  float maxSwing[3] = {0, 0, 0};
  float maxGap = 0;
  for (int step = 0; step < 200; ++step) {
    Steps(1);
    const Transform* parent = hips->transform();
    for (int i = 0; i < 3; ++i) {
      const Transform* t = bones[static_cast<size_t>(i)]->transform();
      maxSwing[i] = std::max(maxSwing[i], Swing(parent, t));
      Vector3 jointOnChild = t->TransformPoint({-kBone * 0.5f, 0, 0});
      Vector3 jointOnParent = i == 0 ? Vector3(0.15f, 5, 0) : parent->TransformPoint({kBone * 0.5f, 0, 0});
      maxGap = std::max(maxGap, Vector3::Distance(jointOnChild, jointOnParent));
      parent = t;
    }
  }
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Bullet's limits give a little when the falling chain hits them.
    EXPECT_LE(maxSwing[i], 30.0f + 6.0f);
    EXPECT_GE(maxSwing[i], 30.0f - 3.0f);
    const Transform* t = bones[static_cast<size_t>(i)]->transform();
    EXPECT_LT(t->right().y, 0.0f);  // hanging down
    EXPECT_NEAR(t->position().z, 0.0f, 0.05f);  // about in the vertical plane
  }
  EXPECT_LT(maxGap, 0.05f);
  // The first joint carries the rest and stays on its limit.
  EXPECT_NEAR(Swing(hips->transform(), bones[0]->transform()), 30.0f, 3.5f);
}

TEST_F(PhysicsJointTest, TwistStaysWithinItsAsymmetricRange) {
  Physics::SetGravity({0, 0, 0});
  // Fixed to the world at its start.
  GameObject* bone = Bone("Bone", {0, 5, 0}, nullptr);
  auto* j = bone->GetComponent<CharacterJoint>();
  j->swing1Limit.limit = 5;
  j->swing2Limit.limit = 5;
  j->lowTwistLimit.limit = -10;
  j->highTwistLimit.limit = 40;
  Rigidbody* rb = bone->GetComponent<Rigidbody>();
  auto twistUnder = [&](float torque) {
    for (int i = 0; i < 60; ++i) {
      rb->AddTorque(bone->transform()->right() * torque);
      Steps(1);
    }
    return Twist(Quaternion::identity(), bone->transform()->rotation());
  };
  EXPECT_NEAR(twistUnder(2.0f), 40.0f, 2.0f);
  EXPECT_NEAR(twistUnder(-2.0f), -10.0f, 2.0f);
  // The anchor stayed put.
  EXPECT_LT(Vector3::Distance(bone->transform()->TransformPoint({-kBone * 0.5f, 0, 0}), {0, 5, 0}), 0.01f);
}

TEST_F(PhysicsJointTest, ProjectionPutsAStrayBodyBackOnItsAnchor) {
  GameObject* hips = Box("Hips", {0, 5, 0}, {0.3f, 0.3f, 0.3f});
  Rigidbody* hipsBody = Body(hips, 10);
  hipsBody->SetIsKinematic(true);
  GameObject* loose = Bone("Loose", {0.15f, 5, 0}, hipsBody);
  GameObject* projected = Bone("Projected", {0.15f, 5, 0}, hipsBody);
  Physics::IgnoreCollision(loose->GetComponent<Collider>(), projected->GetComponent<Collider>());
  projected->GetComponent<CharacterJoint>()->enableProjection = true;
  Steps(5);
  // The hips jump 3 m in one frame.
  hips->transform()->SetPosition({0, 8, 0});
  Steps(1);
  Vector3 anchor{0.15f, 8, 0};
  float looseGap = Vector3::Distance(loose->transform()->TransformPoint({-kBone * 0.5f, 0, 0}), anchor);
  float projectedGap = Vector3::Distance(projected->transform()->TransformPoint({-kBone * 0.5f, 0, 0}), anchor);
  EXPECT_GT(looseGap, 0.5f);
  EXPECT_LE(projectedGap, 0.1f + 1e-3f);
}

TEST_F(PhysicsJointTest, FixedJointHoldsItsPose) {
  GameObject* post = Box("Post", {0, 3, 0}, {0.2f, 0.2f, 0.2f});
  Rigidbody* postBody = Body(post);
  postBody->SetIsKinematic(true);
  GameObject* sign = Box("Sign", {1, 3, 0}, {1, 0.5f, 0.1f});
  Body(sign, 5);
  sign->AddComponent<FixedJoint>()->connectedBody = postBody;
  // A second one fixed to the world.
  GameObject* lamp = Box("Lamp", {5, 3, 0}, {0.3f, 0.3f, 0.3f});
  Body(lamp, 2);
  lamp->AddComponent<FixedJoint>();
  Seconds(2.0f);
  EXPECT_LT(Vector3::Distance(sign->transform()->position(), {1, 3, 0}), 0.02f);
  EXPECT_LT(Quaternion::Angle(sign->transform()->rotation(), Quaternion::identity()), 1.5f);
  EXPECT_LT(Vector3::Distance(lamp->transform()->position(), {5, 3, 0}), 0.01f);
  // Carried with the post.
  for (int i = 0; i < 50; ++i) {
    post->transform()->SetPosition(post->transform()->position() + Vector3(0, 0, 0.02f));
    Steps(1);
  }
  EXPECT_LT(Vector3::Distance(sign->transform()->position(), {1, 3, 1}), 0.05f);
  // Disabled, it lets go.
  sign->GetComponent<FixedJoint>()->SetEnabled(false);
  Seconds(0.5f);
  EXPECT_LT(sign->transform()->position().y, 2.0f);
}

TEST_F(PhysicsJointTest, CopiedRagdollConnectsToItsOwnBones) {
  GameObject* root = Box("Hips", {0, 5, 0}, {0.3f, 0.3f, 0.3f});
  Rigidbody* hipsBody = Body(root, 10);
  hipsBody->SetIsKinematic(true);
  GameObject* arm = Bone("Arm", {0.15f, 5, 0}, hipsBody);
  arm->transform()->SetParent(root->transform());
  auto* j = arm->GetComponent<CharacterJoint>();
  j->swing1Limit.limit = 20;
  j->highTwistLimit.limit = 33;
  j->enableProjection = true;

  GameObject* copy = Instantiate(root, Vector3(10, 5, 0), Quaternion::identity());
  GameObject* copyArm = copy->transform()->Find("Arm")->gameObject();
  auto* cj = copyArm->GetComponent<CharacterJoint>();
  EXPECT_EQ(cj->connectedBody.get(), copy->GetComponent<Rigidbody>());
  EXPECT_EQ(cj->swing1Limit.limit, 20);
  EXPECT_EQ(cj->highTwistLimit.limit, 33);
  EXPECT_TRUE(cj->enableProjection);
  Seconds(2.0f);
  // Each arm hangs from its own hips.
  EXPECT_LT(Vector3::Distance(copyArm->transform()->TransformPoint({-kBone * 0.5f, 0, 0}), {10.15f, 5, 0}), 0.02f);
  EXPECT_LT(Vector3::Distance(arm->transform()->TransformPoint({-kBone * 0.5f, 0, 0}), {0.15f, 5, 0}), 0.02f);
  EXPECT_NEAR(Swing(copy->transform(), copyArm->transform()), 20.0f, 2.5f);
}

TEST_F(PhysicsJointTest, JointWithoutABodyIsReportedAndIgnored) {
  testing_support::LogCapture log;
  GameObject* go = Box("Lonely", {0, 2, 0}, {1, 1, 1});
  go->AddComponent<CharacterJoint>();
  Steps(2);
  EXPECT_EQ(log.Count("needs a Rigidbody"), 1);
}

}  // namespace
}  // namespace physics_test
