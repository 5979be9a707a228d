// The controller's foot IK: after the animation, a planted foot follows the
// ground under it (a step) and the leg bends to reach it, once per pose; it stays off while
// switched off, while an active ability forbids IK on the lower body, for a
// swinging foot and for ground too far up or down.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "packages/controller/CharacterIK.h"
#include "tests/packages/ControllerFixture.h"

namespace {

using namespace controller_test;
using packages::controller::CharacterIK;

// An active ability that keeps IK off the lower body (as sitting does).
class SeatedProbe : public ProbeAbility {
 public:
  bool CanUseIK(int layer) override { return layer != 0; }
};

class CharacterIKTest : public ControllerTest {
 protected:
  struct Leg {
    Transform* hip = nullptr;
    Transform* knee = nullptr;
    Transform* ankle = nullptr;
  };

  void SetUp() override {
    ControllerTest::SetUp();
    Ground();
    controller = Body("Walker", {0, 0, 0});
    body = controller->gameObject();
    body->SetLayer(9);
    body->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Transform* hips = Bone("Hips", body->transform(), {0, 0.95f, 0});
    for (int side : {-1, 1}) {
      const std::string s = side < 0 ? "Left" : "Right";
      Leg& leg = side < 0 ? left : right;
      leg.hip = Bone(s + "UpperLeg", hips, {0.09f * side, -0.06f, 0});
      leg.knee = Bone(s + "LowerLeg", leg.hip, {0, -0.42f, 0});
      leg.ankle = Bone(s + "Foot", leg.knee, {0, -0.39f, 0});
    }
    body->AddComponent<Animator>();
    ik = body->AddComponent<CharacterIK>();
  }

  static Transform* Bone(const std::string& name, Transform* parent, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    return go->transform();
  }

  // One frame on the animation's pose: legs straight, the left foot raised
  // `leftLift` metres by a bent knee as a swing would.
  void Frame(float leftLift = 0) {
    for (Leg* l : {&left, &right}) {
      l->hip->SetLocalRotation(Quaternion::identity());
      l->knee->SetLocalRotation(Quaternion::identity());
      l->ankle->SetLocalRotation(Quaternion::identity());
    }
    if (leftLift > 0) {
      // Thigh forward and knee back by the same angle keep the shin upright.
      const float deg = std::acos(1.0f - leftLift / 0.42f) * 57.2958f;
      left.hip->SetLocalRotation(Quaternion::Euler(-deg, 0, 0));
      left.knee->SetLocalRotation(Quaternion::Euler(deg, 0, 0));
    }
    Step(1, 0.02f);
  }

  RigidbodyCharacterController* controller = nullptr;
  GameObject* body = nullptr;
  CharacterIK* ik = nullptr;
  Leg left, right;
};

TEST_F(CharacterIKTest, APlantedFootStandsOnAStepAndTheKneeBendsForward) {
  Block("Step", {-0.15f, 0.075f, 0.05f}, {0.2f, 0.15f, 0.4f});  // under the left foot only
  const Quaternion footTurn = left.ankle->rotation();
  Frame();
  EXPECT_NEAR(left.ankle->position().y, 0.08f + 0.15f, 0.01f) << "the ankle on top of the step";
  EXPECT_NEAR(left.ankle->position().x, -0.09f, 0.02f) << "straight up, not sideways";
  EXPECT_NEAR(left.ankle->position().z, 0, 0.02f);
  EXPECT_GT(left.knee->position().z, 0.1f) << "the knee bends forward";
  EXPECT_NEAR(ik->FootOffset(0), 0.15f, 0.01f);
  EXPECT_LT(Quaternion::Angle(left.ankle->rotation(), footTurn), 1.0f) << "the foot stays level";
  EXPECT_NEAR(right.ankle->position().y, 0.08f, 1e-3f) << "the other foot is on the ground already";
  EXPECT_EQ(ik->FootOffset(1), 0.0f);
  // Frames the animation does not pose the leg again (a culled animator):
  // the leg is not bent a second time.
  Step(1, 0.02f);
  Step(1, 0.02f);
  EXPECT_NEAR(left.ankle->position().y, 0.08f + 0.15f, 0.01f);
  EXPECT_NEAR(ik->FootOffset(0), 0.15f, 0.01f);
  // And a new pose is bent again.
  Frame();
  EXPECT_NEAR(left.ankle->position().y, 0.08f + 0.15f, 0.01f);
}

TEST_F(CharacterIKTest, TheFootIsLeftAsAnimatedWhenIKMayNotRun) {
  struct Case {
    const char* name;
    float stepHeight;
    float leftLift;
    bool disabled;
    bool seated;
  };
  const Case cases[] = {
      {"switched off", 0.15f, 0, true, false},
      {"an active ability forbids the lower body", 0.15f, 0, false, true},
      {"the foot swings above the step", 0.15f, 0.3f, false, false},
      {"the step is higher than a stride takes", 0.5f, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* step = Block("Step", {-0.15f, c.stepHeight / 2, 0.05f}, {0.2f, c.stepHeight, 0.4f});
    ik->SetEnabled(!c.disabled);
    auto* seated = body->AddComponent<SeatedProbe>();
    if (c.seated) ASSERT_TRUE(controller->TryStartAbility(seated));
    Frame(c.leftLift);
    const float expected = 0.08f + c.leftLift;
    EXPECT_NEAR(left.ankle->position().y, expected, 2e-3f);
    EXPECT_EQ(ik->FootOffset(0), 0.0f);
    EXPECT_EQ(ik->LayerAllowed(0), !c.seated);
    EXPECT_TRUE(ik->LayerAllowed(1)) << "the upper body is not the ability's to forbid here";
    if (c.seated) controller->TryStopAbility(seated, true);
    Destroy(seated);
    Destroy(step);
    Step(1, 0.02f);
  }
}

TEST_F(CharacterIKTest, APieceOfTheBodyOverTheFootIsNotGroundWhatLiesBelowIt) {
  Block("Step", {-0.15f, 0.075f, 0.05f}, {0.2f, 0.15f, 0.4f});  // under the left foot only
  // A thin slab just under where the foot's ray starts, on another layer than
  // the body's: nearer than the step, and too high to step onto.
  const struct {
    const char* name;
    bool ofTheBody;
    float ankleY;
  } cases[] = {
      {"carried by the body: the step below it is the ground", true, 0.08f + 0.15f},
      {"lying loose: it is the ground, too high a step", false, 0.08f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* slab = Block("Slab", {-0.09f, 0.355f, 0}, {0.1f, 0.03f, 0.1f});
    ASSERT_NE(slab->layer(), body->layer());
    if (c.ofTheBody) slab->transform()->SetParent(body->transform(), true);
    Frame();
    EXPECT_NEAR(left.ankle->position().y, c.ankleY, 0.01f);
    EXPECT_NEAR(ik->FootOffset(0), c.ankleY - 0.08f, 0.01f);
    Destroy(slab);
    Step(1, 0.02f);
  }
}

TEST_F(CharacterIKTest, OnlyABodyNearTheMainCameraHasItsFeetOnTheGround) {
  Block("Step", {-0.15f, 0.075f, 0.05f}, {0.2f, 0.15f, 0.4f});  // under the left foot only
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  const struct {
    const char* name;
    Vector3 camera;
    bool bent;
  } cases[] = {
      {"near", {0, 1.6f, -4}, true},
      {"just inside the distance", {0, 0, -ik->m_MaxCameraDistance + 0.5f}, true},
      {"far", {0, 1.6f, -40}, false},
      {"near again", {3, 1.6f, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eye->transform()->SetPosition(c.camera);
    Frame();
    EXPECT_NEAR(left.ankle->position().y, c.bent ? 0.08f + 0.15f : 0.08f, 0.01f);
    EXPECT_NEAR(ik->FootOffset(0), c.bent ? 0.15f : 0.0f, 0.01f);
  }
}

}  // namespace
