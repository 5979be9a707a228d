// The town's bodies standing: the hands hang at the sides by the hips (not
// held out), in the idle the game plays and in the standing clips whose
// other hand is busy or that start and end standing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/Runner.h"
#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "engine/navigation/NavMesh.h"
#include "tests/app/ScriptRun.h"

namespace {

using engine::Animator;
using engine::GameObject;
using engine::HumanBodyBones;
using engine::Vector3;

class StandingPoseTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    app::Options opts;
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
    testing_support::RunLines(*runner, "scene quillworld\nframes 10\n");
  }
  void TearDown() override {
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }

  static Animator* AnimatorOf(GameObject* body) { return body ? body->GetComponent<Animator>() : nullptr; }
  static Vector3 At(Animator* a, HumanBodyBones b) { return a->GetBoneTransform(b)->position(); }

  // A hand hanging at its side: well below the shoulder, about as high as the
  // top of the thigh and close to it (an arm held almost straight out puts the
  // hand some 0.2 m below the shoulder, a quarter metre above the thigh).
  static void ExpectHangs(Animator* a, bool left, const std::string& where) {
    const Vector3 hand = At(a, left ? HumanBodyBones::LeftHand : HumanBodyBones::RightHand);
    const Vector3 shoulder = At(a, left ? HumanBodyBones::LeftUpperArm : HumanBodyBones::RightUpperArm);
    const Vector3 thigh = At(a, left ? HumanBodyBones::LeftUpperLeg : HumanBodyBones::RightUpperLeg);
    const char* side = left ? "left" : "right";
    EXPECT_GT(shoulder.y - hand.y, 0.38f) << where << ": the " << side << " hand well below the shoulder";
    EXPECT_NEAR(hand.y, thigh.y, 0.12f) << where << ": the " << side << " hand by the top of the thigh";
    const float off = Vector3::Distance({hand.x, 0, hand.z}, {thigh.x, 0, thigh.z});
    EXPECT_LT(off, 0.3f) << where << ": the " << side << " hand at the side of the body";
  }

  std::unique_ptr<app::Runner> runner;
};

// The played girl and the boy stand as the game leaves them, their
// animators in the idle on the base and the upper-body layers.
TEST_F(StandingPoseTownTest, TheIdleBodiesHangTheirHandsByTheHips) {
  auto* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  ASSERT_EQ(sm->ChangeCharacter.size(), 2u);
  for (int f = 0; f < 4; ++f) {
    testing_support::RunLines(*runner, "frames 15\n");  // half a second on
    for (const auto& body : sm->ChangeCharacter) {
      Animator* a = AnimatorOf(body.get());
      ASSERT_NE(a, nullptr);
      const std::string where = body->name + " at frame " + std::to_string(10 + 15 * (f + 1));
      ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << where;
      ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Idle")) << where;
      ExpectHangs(a, true, where);
      ExpectHangs(a, false, where);
    }
  }
}

// Clips played standing: the hands that stay down hang by the hips all
// through; gestures that start from standing start with both hands down.
TEST_F(StandingPoseTownTest, StandingClipsKeepTheIdleHandsDown) {
  enum Hangs { Both, Left, Right, BothAtStart };
  const struct {
    const char* state;
    Hangs hangs;
  } clips[] = {
      {"Idle", Both},          {"HoneoIdle1", Both},        {"walk_poison", Both},
      {"eat_stand", Left},     {"Eat", Left},               {"drink_stand", Left},
      {"eat_standL", Right},   {"talk_kurukuru", Left},     {"TalkArmUp", Left},
      {"Give01", Left},        {"greet_02", Left},          {"Caress_idle", Left},
      {"talk_surprise02", BothAtStart}, {"Hands Forward Gesture", BothAtStart},
      {"TalkFrustrated", BothAtStart},  {"jinja_omairi_otoko", BothAtStart},
      {"kiss_001", BothAtStart},        {"Get01", BothAtStart},
  };
  auto* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  Animator* a = AnimatorOf(sm->m_Character.get());
  ASSERT_NE(a, nullptr);
  for (const auto& c : clips) {
    SCOPED_TRACE(c.state);
    a->Play(c.state, 0, 0.0f);
    a->Play(c.state, 1, 0.0f);
    a->Evaluate(0);
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(c.state));
    const float length = a->GetCurrentAnimatorStateInfo(0).length;
    const int steps = c.hangs == BothAtStart ? 0 : 12;
    for (int i = 0; i <= steps; ++i) {
      if (i > 0) a->Evaluate(length / static_cast<float>(steps + 1));
      const std::string where = std::string(c.state) + " step " + std::to_string(i);
      if (c.hangs != Right) ExpectHangs(a, true, where);
      if (c.hangs != Left) ExpectHangs(a, false, where);
    }
  }
}

}  // namespace
