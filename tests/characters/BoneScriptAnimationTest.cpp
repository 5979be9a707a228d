// Poses written by code: the walking swing between its bounds, the seated
// poses, the reset on a change of pose, and nothing while off screen.
#include <gtest/gtest.h>

#include "characters/BoneScriptAnimation.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Visibility.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using game::BoneScriptAnimation;
using Anime = BoneScriptAnimation::AnimeID;

// Builds a bare figure out of named bone objects, calls the pose component's FixedUpdate by hand
// and compares the local rotations it leaves on the bones with expected Euler angles. Make has to
// come first in a test, since body and pose are null until it runs. Seen decides whether the
// figure's renderer counts as visible and then runs one short frame so that the change is taken
// in. Physics drives the pose component alone, so the engine's own physics step plays no part in
// the samples.
class BoneScriptTest : public testing_support::EngineTest {
 protected:
  GameObject* body = nullptr;
  BoneScriptAnimation* pose = nullptr;

  Transform* Bone(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(body->transform(), false);
    return go->transform();
  }
  // A figure with every bone but, when asked, the upper chest.
  void Make(bool upperChest) {
    // The seated test calls Make twice, so the camera is created once and found again by name the
    // second time.
    if (!engine::GameObject::Find("Main Camera")) {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->SetTag("MainCamera");
      cam->AddComponent<engine::Camera>();
    }
    body = GameObject::Create("Figure");
    // The figure stays inactive until the bone handles are filled, so the component becomes active
    // with its bones already known.
    body->SetActive(false);
    GameObject* mesh = GameObject::Create("Mesh");
    mesh->transform()->SetParent(body->transform(), false);
    mesh->AddComponent<engine::SkinnedMeshRenderer>();
    pose = body->AddComponent<BoneScriptAnimation>();
    for (auto [slot, name] : std::initializer_list<std::pair<engine::Handle<Transform>*, const char*>>{
             {&pose->Head_T, "Head"},       {&pose->Neck_T, "Neck"},     {&pose->Hip_T, "Hips"},
             {&pose->Chest_T, "Chest"},     {&pose->UpperBody_T, "Spine"}, {&pose->ShoulderL_T, "ShoulderL"},
             {&pose->ShoulderR_T, "ShoulderR"}, {&pose->ArmL_T, "ArmL"},  {&pose->ArmR_T, "ArmR"},
             {&pose->Arm2L_T, "Arm2L"},     {&pose->Arm2R_T, "Arm2R"},   {&pose->HandL_T, "HandL"},
             {&pose->HandR_T, "HandR"},     {&pose->LegL_T, "LegL"},     {&pose->LegR_T, "LegR"},
             {&pose->KneeL_T, "KneeL"},     {&pose->KneeR_T, "KneeR"},   {&pose->FootL_T, "FootL"},
             {&pose->FootR_T, "FootR"}})
      *slot = Bone(name);
    if (upperChest) pose->Chest2_T = Bone("UpperChest");
    body->SetActive(true);
    Seen(true);
  }
  void Seen(bool on) {
    // Nothing here assigns m_Renderer, so the pose must have found the renderer on the child mesh
    // by the time this runs.
    engine::Visibility::ForceVisible(pose->m_Renderer->gameObject(), on);
    Step(1, 0.001f);  // evaluated after the frame, before any physics step
  }
  // Physics steps, one at a time.
  void Physics(int n = 1) {
    for (int i = 0; i < n; ++i) pose->FixedUpdate();
  }
  // Degrees between the bone's rotation and the Euler angles e.
  static float Off(const engine::Handle<Transform>& t, const Vector3& e) {
    // One rotation can be written as several Euler triples, so the angle between quaternions is
    // compared instead of x, y and z.
    return engine::Quaternion::Angle(t->localRotation(), engine::Quaternion::Euler(e));
  }
  static float X(const engine::Handle<Transform>& t) {
    // Brings a reading from the 0 to 360 range into signed degrees so that it can be compared with
    // Kaiten: 350 becomes -10, while 180 stays 180.
    float x = t->localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  }
};

TEST_F(BoneScriptTest, AWalkingFigureSwingsBetweenItsBoundsAndTurnsAtThem) {
  Make(true);
  pose->animeID = Anime::Walk1;
  float last = 0;
  int flips = 0;
  for (int i = 0; i < 120; ++i) {
    // A change of vl across a step marks a turn; the step size is not checked then, because the
    // swing is cut off at the bound.
    const float before = pose->vl;
    Physics();
    EXPECT_LE(std::abs(pose->Kaiten), pose->RotateV + 1e-4f);
    if (before != pose->vl) {
      ++flips;
      EXPECT_FLOAT_EQ(std::abs(pose->Kaiten), pose->RotateV) << "turns at the bound in the step that passes it";
    } else {
      // With a fixed step of 0.02 s this is 0.7 * 0.02 * 130 = 1.82 degrees a step.
      EXPECT_NEAR(std::abs(pose->Kaiten - last), 0.7f * engine::Time::fixedDeltaTime() * 130, 1e-3f);
    }
    last = pose->Kaiten;
  }
  EXPECT_GE(flips, 3);
  EXPECT_NEAR(X(pose->ArmL_T), pose->Kaiten, 1e-2f);
  EXPECT_NEAR(X(pose->ArmR_T), -pose->Kaiten, 1e-2f);
  EXPECT_NEAR(X(pose->LegR_T), pose->Kaiten, 1e-2f);

  // Off screen: the swing stands still and the bones keep their pose.
  Seen(false);
  const float held = pose->Kaiten;
  const Vector3 arm = pose->ArmL_T->localEulerAngles();
  Physics(10);
  EXPECT_FLOAT_EQ(pose->Kaiten, held);
  EXPECT_EQ(pose->ArmL_T->localEulerAngles(), arm);
}

TEST_F(BoneScriptTest, SittingPosesAndARestThatResetsOnce) {
  // The second pass leaves Chest2_T unset, and the same poses must still come out.
  for (bool upperChest : {true, false}) {
    Make(upperChest);
    pose->animeID = Anime::Sit1;
    Physics();
    EXPECT_LT(Off(pose->LegL_T, {-94.9f, 0, 0}), 0.05f);
    EXPECT_LT(Off(pose->KneeR_T, {61.429f, 0, 0}), 0.05f);
    EXPECT_LT(Off(pose->HandL_T, {73.25f, -10.656f, -37.7f}), 0.05f);
    pose->animeID = Anime::Sit2;
    Physics();
    EXPECT_LT(Off(pose->UpperBody_T, {28.628f, 0, 0}), 0.05f);
    EXPECT_LT(Off(pose->Arm2R_T, {1.499f, -150.283f, -17.525f}), 0.05f);
    EXPECT_LT(Off(pose->Head_T, {-23.521f, 0, 0}), 0.05f);
    // To the rest pose: reset once, then the bones are left alone.
    pose->animeID = Anime::Idle1;
    Physics();
    EXPECT_LT(Off(pose->UpperBody_T, {0, 0, 0}), 0.05f);
    EXPECT_LT(Off(pose->ArmL_T, {0, 0, 80}), 0.05f);
    EXPECT_LT(Off(pose->Neck_T, {-23.037f, 0, 0}), 0.05f) << "the neck keeps its rotation";
    // Bends the knee by hand after the reset. A reset repeated on a later step would straighten it
    // again.
    pose->KneeL_T->SetLocalEulerAngles({30, 0, 0});
    Physics(3);
    EXPECT_LT(Off(pose->KneeL_T, {30, 0, 0}), 0.05f);
    engine::Destroy(body);
    Step(1);
  }
}

}  // namespace
