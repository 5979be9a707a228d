/*
 * Builds small bone rigs in code, aims LookAtIK at known points and measures in degrees how far
 * the bones turned. The solver runs as part of a stepped frame, so a test sets weights and a
 * target, steps, and then reads the bones. Repeated steps show that each frame starts again from
 * the rest pose and does not add to the last turn. Later tests cover the ways to find the bones:
 * by name, from an animator, or not at all.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "packages/ik/LookAtIK.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using packages::ik::LookAtIK;

// The head ends up at height 1.0 + 0.6 = 1.6 and the eyes at 1.65. Targets at 1.6 are therefore
// level with the head and need a pure turn to the side.
class LookAtIKTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    body = GameObject::Create("Body")->transform();
    spine = Child(body, "Spine", {0, 1.0f, 0});
    head = Child(spine, "Head", {0, 0.6f, 0});
    eyeL = Child(head, "EyeL", {-0.03f, 0.05f, 0.08f});
    eyeR = Child(head, "EyeR", {0.03f, 0.05f, 0.08f});
    target = GameObject::Create("Target")->transform();
    ik = body->gameObject()->AddComponent<LookAtIK>();
    ik->SetupByNames("Head", {"EyeL", "EyeR"}, {"Spine"});
    ik->solver.target = target;
    // The weights run overall, body, head, eyes, and then the clamps. Only the head turns by
    // default, with nothing held back; tests change what they need.
    ik->solver.SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  }
  // Attaches the bone without keeping its world position, then sets its offset from the parent, so
  // the rig is laid out in local offsets.
  static Transform* Child(Transform* parent, const char* name, const Vector3& local) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetParent(parent, false);
    t->SetLocalPosition(local);
    return t;
  }
  // Degrees between the bone's look direction and the way to the target.
  static float Off(Transform* bone, const Vector3& at) {
    return Vector3::Angle(bone->forward(), at - bone->position());
  }
  // Measured from world forward, and positive to the right. It equals the turn made by the solver
  // only while the body itself is not rotated.
  static float Yaw(Transform* bone) { return Vector3::SignedAngle(Vector3::forward(), bone->forward(), Vector3::up()); }

  Transform *body, *spine, *head, *eyeL, *eyeR, *target;
  LookAtIK* ik;
};

TEST_F(LookAtIKTest, TurnsTheHeadTowardTheTargetAtFullWeight) {
  target->SetPosition({3, 2.5f, 3});
  Step(1);
  EXPECT_LT(Off(head, target->position()), 0.5f);
  // The target moves; the head follows, and repeated frames do not pile up.
  target->SetPosition({-4, 1.6f, 2});
  Step(5);
  EXPECT_LT(Off(head, target->position()), 0.5f);
  EXPECT_TRUE(spine->forward() == Vector3::forward());  // no body weight
}

TEST_F(LookAtIKTest, WeightZeroLeavesThePose) {
  target->SetPosition({3, 1.6f, 3});
  // Two ways to switch the solver off. The first pass sets the overall weight to 0; the second
  // sets it back to 1 and leaves the body, head and eyes at 0.
  for (int which = 0; which < 2; ++which) {
    if (which == 0)
      ik->solver.IKPositionWeight = 0.0f;
    else
      ik->solver.SetLookAtWeight(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    Step(3);
    EXPECT_TRUE(head->forward() == Vector3::forward()) << which;
    EXPECT_TRUE(eyeL->forward() == Vector3::forward()) << which;
  }
}

TEST_F(LookAtIKTest, PartialWeightTurnsPartWayEveryFrameAlike) {
  target->SetPosition({5, 1.6f, 5});  // 45 degrees right at head height
  ik->solver.headWeight = 0.5f;
  Step(1);
  // Half of the 45 degrees to the target.
  EXPECT_NEAR(Yaw(head), 22.5f, 0.2f);
  // Turning half of what remains on each frame would creep toward 45 degrees; the angle must stay
  // where the first frame put it.
  Step(10);
  EXPECT_NEAR(Yaw(head), 22.5f, 0.2f);
}

// The clamp limits how far the head may turn from the body's forward. The rows share one rig,
// which works because each step starts from the rest pose.
TEST_F(LookAtIKTest, ClampHoldsBackFromPointsBehind) {
  struct Case {
    Vector3 at;
    float clamp;
    float expectedYaw;  // degrees, positive to the right
    float tolerance;
  };
  const Case cases[] = {
      {{5, 1.6f, 0}, 0.5f, 90.0f, 0.2f},    // 90 degrees is still inside a 0.5 clamp
      {{0, 1.6f, -5}, 0.5f, 0.0f, 0.2f},    // straight behind: no turn
      {{5, 1.6f, -5}, 0.5f, 120.0f, 1.5f},  // 135 degrees: held back to about 121
      {{5, 1.6f, 5}, 1.0f, 0.0f, 0.2f},     // a full clamp never turns
      {{5, 1.6f, -5}, 0.0f, 135.0f, 0.2f},  // no clamp: all the way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clamp * 1000 + c.at.z);
    target->SetPosition(c.at);
    ik->solver.clampWeightHead = c.clamp;
    Step(1);
    EXPECT_NEAR(Yaw(head), c.expectedYaw, c.tolerance);
  }
}

TEST_F(LookAtIKTest, EyesAndBodyTakeTheirShare) {
  // At eye height, so the eyes have only a turn to the side to make.
  target->SetPosition({2, 1.65f, 2});
  ik->solver.SetLookAtWeight(1.0f, 0.5f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f);
  // Taken before the step, because the halved angle below is compared with it.
  float spineBefore = Off(spine, target->position());
  Step(1);
  // The body turns half way, the eyes all the way.
  EXPECT_NEAR(Off(spine, target->position()), spineBefore * 0.5f, 0.3f);
  // The eyes ride on the turned spine and have no help from the head, so they must make up the
  // rest of the angle themselves.
  EXPECT_LT(Off(eyeL, target->position()), 0.5f);
  EXPECT_LT(Off(eyeR, target->position()), 0.5f);
}

TEST_F(LookAtIKTest, SwitchedOffTheBonesGoBackToTheirPose) {
  target->SetPosition({5, 1.6f, 5});
  Step(1);
  EXPECT_GT(Yaw(head), 40.0f);
  ik->SetEnabled(false);
  // No frame has run since the switch, so disabling has to restore the bones itself. The steps
  // that follow check that nothing turns them again.
  EXPECT_TRUE(head->forward() == Vector3::forward());
  Step(3);
  EXPECT_TRUE(head->forward() == Vector3::forward());
  ik->SetEnabled(true);
  Step(1);
  EXPECT_GT(Yaw(head), 40.0f);
}

TEST_F(LookAtIKTest, IKPositionWithoutTarget) {
  // Without a target transform the solver aims at the point in IKPosition, here 45 degrees to the
  // left at head height.
  ik->solver.target = nullptr;
  ik->solver.IKPosition = {-5, 1.6f, 5};
  Step(1);
  EXPECT_NEAR(Yaw(head), -45.0f, 0.2f);
}

TEST_F(LookAtIKTest, AxesComeFromTheBodyForward) {
  // A rig whose head bone points its local y forward still looks with its face.
  Transform* root = GameObject::Create("Rig")->transform();
  root->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // the body faces +x
  Transform* h = Child(root, "HeadBone", {0, 1.6f, 0});
  h->SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));
  auto* look = root->gameObject()->AddComponent<LookAtIK>();
  ASSERT_TRUE(look->SetupByNames("HeadBone"));
  look->solver.SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  look->solver.IKPosition = {4, 1.6f, -4};  // 45 degrees right of the body
  Step(1);
  // The stored axis is the direction, in the bone's own space, that pointed along the body's
  // forward at setup. Turned by the bone's rotation it shows where the face looks, whichever way
  // the bone's local axes lie.
  Vector3 face = h->rotation() * look->solver.head.axis;
  EXPECT_LT(Vector3::Angle(face, Vector3(4, 0, -4)), 0.5f);
}

TEST_F(LookAtIKTest, BonesFromAHumanoidAnimator) {
  Transform* rig = GameObject::Create("Humanoid")->transform();
  // Away from the origin, so a mix-up of local and world positions would show. The target is 3 to
  // the right and 3 ahead of the rig, level with its head.
  rig->SetPosition({10, 0, 0});
  Transform* hips = Child(rig, "mixamorig:Hips", {0, 1.0f, 0});
  Transform* sp = Child(hips, "mixamorig:Spine", {0, 0.1f, 0});
  Transform* chest = Child(sp, "mixamorig:Spine1", {0, 0.2f, 0});
  Transform* neck = Child(chest, "mixamorig:Neck", {0, 0.2f, 0});
  Transform* hd = Child(neck, "mixamorig:Head", {0, 0.1f, 0});
  auto* animator = rig->gameObject()->AddComponent<engine::Animator>();
  auto* look = rig->gameObject()->AddComponent<LookAtIK>();
  ASSERT_TRUE(look->SetupFromAnimator(animator));
  EXPECT_EQ(look->solver.head.transform.get(), hd);
  // The hips are not taken as part of the spine, and the bone this rig lacks leaves no empty entry
  // in the list.
  ASSERT_EQ(look->solver.spine.size(), 3u);  // spine, chest, neck; no upper chest on this rig
  EXPECT_EQ(look->solver.spine[1].transform.get(), chest);
  EXPECT_TRUE(look->solver.eyes.empty());
  look->solver.SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  look->solver.IKPosition = {13, 1.6f, 3};
  Step(1);
  EXPECT_LT(Off(hd, look->solver.IKPosition), 0.5f);
}

TEST_F(LookAtIKTest, MissingBonesAreLoggedAndSkipped) {
  testing_support::LogCapture log;
  auto* other = GameObject::Create("Other")->AddComponent<LookAtIK>();
  EXPECT_FALSE(other->SetupByNames("NoHead", {"NoEye"}));
  EXPECT_TRUE(log.Contains("NoHead"));
  EXPECT_FALSE(other->hasHeadBone());
  // Stepping must be harmless for a solver whose setup found no bones.
  Step(2);  // an empty solver does nothing
  // The rig in the fixture has its own solver, which the failed setup must not touch.
  EXPECT_TRUE(ik->hasHeadBone());
}

}  // namespace
