// The scenery animators: spinners, swingers, billboards and the water sequence.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/Support.h"
#include "visibility/AnimeRotate.h"
#include "visibility/WaterAnim2.h"

using engine::GameObject;
using engine::Vector3;
using game::SpinState;

namespace {

// Checks the small scenery animators one by one: the spin arithmetic alone, then the components
// that turn objects, face the camera or step through water textures. SpinState is advanced
// directly with a fixed time step, while the components run through the engine's steps and are
// judged by the resulting rotation or material. A speed of 1 means 130 degrees a second, and the
// expected angles build on that.
class SmallAnimatorsTest : public testing_support::EngineTest {};

}  // namespace

TEST_F(SmallAnimatorsTest, ASwingerTurnsBackAtEachLimit) {
  SpinState s;
  // Reversing with the loop off makes it swing between -30 and 30 instead of going round.
  s.reverse = true;
  s.loop = false;
  s.RotateV = 30;
  s.speed = 1;  // 130 degrees a second
  float lo = 0, hi = 0;
  int turns = 0;
  float lastSpeed = s.speed;
  for (int i = 0; i < 200; ++i) {
    s.Step(0.02f);
    lo = std::min(lo, s.Kaiten);
    hi = std::max(hi, s.Kaiten);
    // A turn shows as a change of speed, which is where the state keeps its direction.
    if (s.speed != lastSpeed) ++turns;
    lastSpeed = s.speed;
    // One step is 2.6 degrees, so eleven give 28.6 and a twelfth would give 31.2. The angle has to
    // be held at 30, which is also why both extremes are met exactly.
    ASSERT_LE(std::fabs(s.Kaiten), 30.0f);
  }
  EXPECT_FLOAT_EQ(lo, -30);
  EXPECT_FLOAT_EQ(hi, 30);
  EXPECT_GE(turns, 6);  // 4 s at 130 degrees a second over 60-degree swings
}

TEST_F(SmallAnimatorsTest, ASpinnerWrapsJustPastItsLimit) {
  SpinState s;  // loop on, limit 359.9
  s.Kaiten = 359.5f;
  s.speed = 0.7f;
  s.Step(0.02f);  // + 1.82
  // The overshoot is carried over and not dropped: 361.32 less 359.9 leaves 1.42, so the spin does
  // not jerk at the wrap. Backwards, -360.82 becomes -0.92.
  EXPECT_NEAR(s.Kaiten, 359.5f + 1.82f - 359.9f, 1e-3f);
  s.speed = -0.7f;
  s.Kaiten = -359.0f;
  s.Step(0.02f);
  EXPECT_NEAR(s.Kaiten, -359.0f - 1.82f + 359.9f, 1e-3f);
}

TEST_F(SmallAnimatorsTest, TheSpinAxisAndTheWorldForm) {
  struct Case {
    int axis;
    bool local;
    bool plus;
  };
  // The first three cases turn about local x, y and z, one of them backwards. The fourth uses the
  // world form, whose result is built from rotatex and a fixed -90 about z.
  for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{2, true, true}, Case{1, false, true}}) {
    GameObject* go = GameObject::Create("Fan");
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(10, 0, 0));
    auto* r = go->AddComponent<game::AnimeRotate>();
    r->KaitenJiku = c.axis;
    r->spin.Local = c.local;
    r->plus = c.plus;
    Step(1, 0.02f);  // start and one physics step
    const float k = r->spin.Kaiten;
    EXPECT_NEAR(std::fabs(k), 0.7f * 0.02f * 130, 1e-3f);
    EXPECT_EQ(k < 0, !c.plus);
    // The local spin is added to the rotation the object started with: about x, 10 and 1.82 make
    // 11.82.
    engine::Quaternion want = c.local ? engine::Quaternion::Euler(10 + (c.axis == 0 ? k : 0), c.axis == 1 ? k : 0,
                                                                  c.axis == 2 ? k : 0)
                                      : engine::Quaternion::Euler(10 + r->spin.rotatex, 0, -90);
    const engine::Quaternion got = c.local ? go->transform()->localRotation() : go->transform()->rotation();
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(want, got)), 1, 1e-4f) << c.axis << c.local;
    engine::DestroyImmediate(go);
  }
}

TEST_F(SmallAnimatorsTest, ABillboardFacesTheCameraOnlyWhileSeen) {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<engine::Camera>();
  camObj->transform()->SetPosition({10, 5, 0});
  GameObject* sign = GameObject::Create("Sign");
  auto* bb = sign->AddComponent<game::BillBoard>();
  Step(1, 0.02f);
  const Vector3 f = sign->transform()->forward();
  EXPECT_NEAR(f.x, 1, 1e-4f);  // turned about y only: the height is its own
  EXPECT_NEAR(f.y, 0, 1e-4f);
  // Called by hand, as the sign has no renderer to report it. It disables the component, so the
  // camera's move below must leave the old facing in place.
  bb->OnBecameInvisible();
  EXPECT_FALSE(bb->enabled());
  camObj->transform()->SetPosition({0, 5, 10});
  Step(2, 0.02f);
  EXPECT_NEAR(sign->transform()->forward().x, 1, 1e-4f);
  bb->OnBecameVisible();
  Step(2, 0.02f);
  EXPECT_NEAR(sign->transform()->forward().z, 1, 1e-4f);
}

TEST_F(SmallAnimatorsTest, TheSteadySpinnerFollowsGameTime) {
  GameObject* go = GameObject::Create("Wheel");
  auto* r = go->AddComponent<game::TransformRotator>();
  r->rotateSpeed = 90;
  RunFor(1.0f, 0.05f);
  const float yaw = go->transform()->eulerAngles().y;
  // Each 0.05 s step turns 4.5 degrees, so 19 of 20 steps give 85.5. The tolerance of 6 allows one
  // step more or less.
  EXPECT_NEAR(yaw, 90 - 4.5f, 6.0f);  // the first step turns nothing
}

TEST_F(SmallAnimatorsTest, WaterStepsThroughItsTexturesOrOnlyItsNormalMaps) {
  GameObject* pond = GameObject::Create("Pond");
  auto* mr = pond->AddComponent<engine::MeshRenderer>();
  mr->SetPrimitive(engine::PrimitiveType::Plane, {1, 1, 1});
  auto* w = pond->AddComponent<game::WaterAnim2>();
  w->Textures = {"w0", "w1", "w2"};
  w->NormalTextures = {"n0", "n1", "n2"};
  w->NormalMapOn = true;
  w->fps = 10;
  std::vector<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    // At 10 a second this is one texture per sample, so neighbouring samples must differ.
    RunFor(0.1f, 0.02f);
    seen.push_back(mr->material()->GetTexture("_MainTex"));
  }
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << i;
  // Both sequences share one position: when the main texture is w2, the normal map must be n2.
  EXPECT_EQ(mr->material()->GetTexture("_BumpMap"), "n" + seen.back().substr(1));

  GameObject* sea = GameObject::Create("Sea");
  auto* sr = sea->AddComponent<engine::MeshRenderer>();
  auto* n = sea->AddComponent<game::WaterAnim2>();
  // With no main textures the sequence length comes from the normal maps, and the main texture
  // stays unset.
  n->NormalTextures = {"a", "b"};
  n->NormalMapOn = true;
  n->fps = 5;
  RunFor(0.5f, 0.02f);
  EXPECT_EQ(n->tlength, 2);
  EXPECT_TRUE(sr->material()->GetTexture("_MainTex").empty());
  EXPECT_FALSE(sr->material()->GetTexture("_BumpMap").empty());

  // No rate: no repeating call at all, and nothing breaks.
  auto* still = GameObject::Create("Still")->AddComponent<game::WaterAnim2>();
  still->Textures = {"x"};
  still->fps = 0;
  RunFor(0.2f, 0.02f);
  // The counter never moves, and the object has no renderer to write to either.
  EXPECT_EQ(still->counter, 0);
}
