// The shipped curves on the 22-bone rig: every clip moves the body, the walk
// and run keep the planted foot on the ground, sitting and lying look like it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/CharacterRig.h"
#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "tests/support/Support.h"
#include "tools/motion/MotionData.h"

using namespace engine;
using content::RigBone;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class CharacterMotionTest : public EngineTest {
 protected:
  struct Body {
    GameObject* root = nullptr;
    Animator* anim = nullptr;
    std::vector<Transform*> bones;
    Transform* bone(RigBone b) const { return bones[static_cast<size_t>(b)]; }
  };

  Body MakeBody(float stature = 1.0f, content::RigKind kind = content::RigKind::Plain) {
    Body b;
    b.root = GameObject::Create("Student");
    b.bones = content::BuildRig(b.root, kind, stature);
    b.anim = b.root->AddComponent<Animator>();
    b.anim->SetRuntimeAnimatorController(AnimatorController::Find("Humanoid"));
    return b;
  }

  void PlayBoth(Body& b, const std::string& state) {
    b.anim->Play(state, 0, 0.0f);
    b.anim->Play(state, 1, 0.0f);
  }
};

TEST_F(CharacterMotionTest, ShippedCurvesMatchTheirGenerator) {
  auto table = Resources::LoadText("animation/clips");
  auto curves = Resources::LoadText("animation/curves");
  ASSERT_TRUE(table && curves);
  // Run tools/make_motion on the data folder after changing the generator or the clip table.
  EXPECT_TRUE(tools::MakeMotionData(*table) == *curves) << "data/animation/curves.json is out of date";
}

TEST_F(CharacterMotionTest, EveryClipAndEveryControllerStateHasCurves) {
  LogCapture logs;
  auto text = Resources::LoadText("animation/curves");
  ASSERT_TRUE(text);
  std::vector<std::pair<std::string, float>> lengths;
  for (const std::string& n : AnimationClip::Names()) lengths.emplace_back(n, AnimationClip::Find(n)->length);
  auto parsed = AnimationCurves::Parse(*text, "animation/curves.json", lengths);
  for (const auto& l : logs.lines()) ADD_FAILURE() << l;
  EXPECT_EQ(parsed.size(), lengths.size());
  for (const std::string& n : AnimationClip::Names()) {
    auto clip = AnimationClip::Find(n);
    ASSERT_NE(clip->curves, nullptr) << n;
    EXPECT_TRUE(clip->curves->isBlend() || !clip->curves->curves.tracks.empty()) << n;
  }
  for (const char* name : {"Humanoid", "Door", "Ankou"}) {
    auto c = AnimatorController::Find(name);
    ASSERT_NE(c, nullptr) << name;
    for (const auto& layer : c->layers())
      for (const auto& s : layer.states) {
        ASSERT_NE(s.clip, nullptr) << name << " / " << s.name;
        EXPECT_NE(s.clip->curves, nullptr) << name << " / " << s.name;
      }
  }
}

// Every humanoid clip moves the hands, feet or head well away from the rest
// pose (no clip leaves a T-pose standing).
TEST_F(CharacterMotionTest, EveryHumanoidClipPosesTheBody) {
  auto humanoid = AnimatorController::Find("Humanoid");
  const RigBone ends[] = {RigBone::LeftHand, RigBone::RightHand, RigBone::LeftFoot, RigBone::RightFoot, RigBone::Head};
  for (const auto& s : humanoid->layers()[0].states) {
    SCOPED_TRACE(s.name);
    Body b = MakeBody();
    std::vector<Vector3> rest;
    for (RigBone e : ends) rest.push_back(b.bone(e)->position());
    PlayBoth(b, s.name);
    b.anim->SetFloat("ForwardMovement", 0.5f);
    Step(20);
    float moved = 0;
    for (size_t i = 0; i < rest.size(); ++i) moved = std::max(moved, Vector3::Distance(b.bone(ends[i])->position(), rest[i]));
    EXPECT_GT(moved, 0.2f) << "the body still in its rest pose";
    Destroy(b.root);
  }
}

// A script that lowers the arms when the body wakes (after the animator has
// found the rig) does not move the rest the clips add to: the idle's arms
// hang, they are not lowered twice over into a raised arm. Rigs built before
// and after the animator alike.
TEST_F(CharacterMotionTest, ArmsPosedAfterTheRigIsFoundAreNotTheRest) {
  for (bool rigFirst : {true, false}) {
    SCOPED_TRACE(rigFirst ? "rig built before the animator" : "rig built after the animator, then rebound");
    Body b;
    if (rigFirst) {
      b = MakeBody();
    } else {
      b.root = GameObject::Create("Student");
      b.anim = b.root->AddComponent<Animator>();
      b.anim->SetRuntimeAnimatorController(AnimatorController::Find("Humanoid"));
      b.bones = content::BuildRig(b.root, content::RigKind::Plain, 1.0f);
      b.anim->Rebind();
    }
    b.bone(RigBone::LeftUpperArm)->SetLocalEulerAngles({0, 0, 80});
    b.bone(RigBone::RightUpperArm)->SetLocalEulerAngles({0, 0, -80});
    PlayBoth(b, "Idle");
    Step(5);
    for (RigBone arm : {RigBone::LeftUpperArm, RigBone::RightUpperArm}) {
      const float z = b.bone(arm)->localEulerAngles().z;
      EXPECT_NEAR(std::abs(z > 180 ? z - 360 : z), 75.0f, 3.0f) << "the idle's angle on the straight rest";
    }
    const float shoulder = b.bone(RigBone::LeftUpperArm)->position().y;
    EXPECT_GT(shoulder - b.bone(RigBone::LeftHand)->position().y, 0.4f) << "the hand hangs";
    EXPECT_GT(shoulder - b.bone(RigBone::RightHand)->position().y, 0.4f);
    Destroy(b.root);
  }
}

struct Gait {
  float forward;  // the controller's forward input
  float stature;
};

// The planted foot holds still on the ground while the body moves at the
// controller's speed (4 m/s at full input): a few centimetres per step at most.
TEST_F(CharacterMotionTest, FeetStayOnTheGroundInTheWalkAndRun) {
  const Gait gaits[] = {{0.25f, 1.0f}, {0.5f, 1.0f}, {0.75f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.95f}, {1.0f, 0.95f},
                        {0.62f, 1.0f}};
  for (const Gait& g : gaits) {
    SCOPED_TRACE("forward " + std::to_string(g.forward) + " stature " + std::to_string(g.stature));
    Body b = MakeBody(g.stature);
    PlayBoth(b, "Movement");
    b.anim->SetFloat("ForwardMovement", g.forward);
    const float speed = 4.0f * g.forward;
    const float dt = 1.0f / 120.0f;
    std::vector<Vector3> foot;
    for (int f = 0; f < 480; ++f) {
      b.root->transform()->SetPosition(b.root->transform()->position() + Vector3{0, 0, speed * dt});
      b.anim->Evaluate(dt);
      if (f >= 120) foot.push_back(b.bone(RigBone::LeftFoot)->position());
    }
    float lowest = 1e9f;
    for (const Vector3& p : foot) lowest = std::min(lowest, p.y);
    EXPECT_NEAR(lowest, 0.08f * g.stature, 0.02f) << "the ankle at its height over the ground";
    // Planted stretches: the ankle within 5 mm of its lowest.
    int planted = 0, steps = 0;
    float worst = 0;
    for (size_t i = 0; i < foot.size();) {
      if (foot[i].y > lowest + 0.005f) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < foot.size() && foot[j].y <= lowest + 0.005f) ++j;
      if (j - i > 4) {
        ++steps;
        for (size_t k = i; k < j; ++k)
          worst = std::max(worst, Vector3::Distance({foot[k].x, 0, foot[k].z}, {foot[i].x, 0, foot[i].z}));
      }
      planted += static_cast<int>(j - i);
      i = j;
    }
    EXPECT_GE(steps, 2) << "the foot comes down more than once in 3 s";
    EXPECT_GT(planted, static_cast<int>(foot.size()) / 10) << "planted for a good share of the cycle";
    EXPECT_LT(worst, 0.04f) << "the planted foot slides";
    // And the foot does travel with the body overall.
    EXPECT_GT(foot.back().z - foot.front().z, speed * 2.0f);
    Destroy(b.root);
  }
}

TEST_F(CharacterMotionTest, MidStrideSeatedAndLyingDifferFromTheRestPose) {
  Body walk = MakeBody();
  const float restHips = walk.bone(RigBone::Hips)->position().y;
  PlayBoth(walk, "Movement");
  walk.anim->SetFloat("ForwardMovement", 0.5f);
  float widest = 0;
  for (int f = 0; f < 60; ++f) {
    walk.anim->Evaluate(1.0f / 60.0f);
    widest = std::max(widest, std::abs(walk.bone(RigBone::LeftFoot)->position().z -
                                       walk.bone(RigBone::RightFoot)->position().z));
  }
  EXPECT_GT(widest, 0.5f) << "feet apart mid-stride (at rest they are side by side)";

  Body sit = MakeBody();
  PlayBoth(sit, "Sit.Movement");
  Step(10);
  const Vector3 hips = sit.bone(RigBone::Hips)->position();
  const Vector3 knee = sit.bone(RigBone::LeftLowerLeg)->position();
  EXPECT_LT(hips.y, restHips - 0.3f) << "the hips down on the seat";
  EXPECT_GT(knee.z - hips.z, 0.3f) << "the knees forward";
  EXPECT_NEAR(knee.y, hips.y - 0.06f, 0.1f) << "the thighs level";
  EXPECT_LT(sit.bone(RigBone::LeftFoot)->position().y, 0.15f) << "the feet on the floor";

  Body lie = MakeBody();
  PlayBoth(lie, "bed_01");
  Step(10);
  const Vector3 head = lie.bone(RigBone::Head)->position();
  const Vector3 lhips = lie.bone(RigBone::Hips)->position();
  EXPECT_LT(std::abs(head.y - lhips.y), 0.2f) << "the head level with the hips";
  EXPECT_GT(Vector3::Distance({head.x, 0, head.z}, {lhips.x, 0, lhips.z}), 0.5f) << "the body stretched out";
  EXPECT_GT(lhips.y, 0.45f) << "on the bed, not the floor";
}

// Turning (the controller's yaw, -1 left .. 1 right): the head leads into the
// turn standing and walking, the walking body leans into it.
TEST_F(CharacterMotionTest, TurnsLeadWithTheHeadAndLeanIn) {
  for (const char* state : {"Idle", "Movement"}) {
    SCOPED_TRACE(state);
    float sideways[3];
    float lean[3];
    const float yaws[3] = {-1.0f, 0.0f, 1.0f};
    for (int k = 0; k < 3; ++k) {
      Body b = MakeBody();
      PlayBoth(b, state);
      b.anim->SetFloat("ForwardMovement", std::string(state) == "Movement" ? 0.5f : 0.0f);
      b.anim->SetFloat("Yaw", yaws[k]);
      // Half a cycle of the walk: the same phase for every yaw.
      for (int f = 0; f < 24; ++f) b.anim->Evaluate(1.0f / 60.0f);
      sideways[k] = b.bone(RigBone::Head)->forward().x;
      lean[k] = b.bone(RigBone::Neck)->position().x;
      Destroy(b.root);
    }
    EXPECT_GT(sideways[2], sideways[1] + 0.2f) << "the head turns right";
    EXPECT_LT(sideways[0], sideways[1] - 0.2f) << "and left";
    if (std::string(state) == "Movement") {
      EXPECT_GT(lean[2], lean[1] + 0.03f) << "leaning into a right turn";
      EXPECT_LT(lean[0], lean[1] - 0.03f);
    }
  }
}

TEST_F(CharacterMotionTest, CrossFadeBlendsTheTwoPosesAndCopiesKeepTheRest) {
  Body b = MakeBody();
  const float restHips = b.bone(RigBone::Hips)->localPosition().y;
  PlayBoth(b, "Idle");
  Step(2);
  const float standing = b.bone(RigBone::Hips)->localPosition().y;
  b.anim->CrossFadeInFixedTime("Sit.Movement", 0.5f, 0);
  b.anim->CrossFadeInFixedTime("Sit.Movement", 0.5f, 1);
  Step(15);  // a quarter second: halfway
  const float half = b.bone(RigBone::Hips)->localPosition().y;
  Step(30);
  const float seated = b.bone(RigBone::Hips)->localPosition().y;
  EXPECT_NEAR(standing, restHips, 0.01f);
  EXPECT_LT(seated, standing - 0.3f);
  EXPECT_GT(half, seated + 0.1f);
  EXPECT_LT(half, standing - 0.1f);

  // A copy of the seated body stands up from the true rest, not from the seat.
  GameObject* copy = Instantiate(b.root);
  auto* anim = copy->GetComponent<Animator>();
  anim->Play("Idle", 0, 0.0f);
  anim->Play("Idle", 1, 0.0f);
  Step(2);
  EXPECT_NEAR(copy->transform()->Find("root/Hips")->localPosition().y, restHips, 0.01f);
}

}  // namespace
