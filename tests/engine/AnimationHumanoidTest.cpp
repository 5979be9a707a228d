/*
 * Tests how an Animator finds humanoid bones by the names of the objects below it. Each test
 * builds a small skeleton, asks for bones and compares the transforms returned. Binding is lazy:
 * it happens on the first request and is then kept, so the order of building the rig, asking and
 * calling Rebind is what several of these tests are about.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Returns the new transform so that calls can be chained down a limb, each result serving as the
// next parent.
Transform* Child(Transform* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  return go->transform();
}

// A small Mixamo skeleton under `root`; returns the hips.
Transform* BuildMixamoRig(Transform* root, const std::string& prefix = "mixamorig:") {
  // Returns a new string, so passing c_str() of a temporary below is fine: the characters are
  // copied before the temporary ends with its statement.
  auto n = [&](const char* s) { return prefix + s; };
  Transform* hips = Child(root, n("Hips"));
  Transform* spine = Child(hips, n("Spine"));
  Transform* chest = Child(spine, n("Spine1"));
  Transform* upper = Child(chest, n("Spine2"));
  Transform* neck = Child(upper, n("Neck"));
  Transform* head = Child(neck, n("Head"));
  Child(head, n("LeftEye"));
  Child(head, n("RightEye"));
  Child(head, n("HeadTop_End"));
  // Both sides get the same chain, arms from the top spine joint and legs from the hips, with
  // names differing only in the Left or Right prefix.
  for (const char* side : {"Left", "Right"}) {
    std::string s = side;
    Transform* sh = Child(upper, n((s + "Shoulder").c_str()));
    Transform* arm = Child(sh, n((s + "Arm").c_str()));
    Transform* fore = Child(arm, n((s + "ForeArm").c_str()));
    Transform* hand = Child(fore, n((s + "Hand").c_str()));
    Child(hand, n((s + "HandThumb1").c_str()));
    Transform* up = Child(hips, n((s + "UpLeg").c_str()));
    Transform* leg = Child(up, n((s + "Leg").c_str()));
    Transform* foot = Child(leg, n((s + "Foot").c_str()));
    Child(foot, n((s + "ToeBase").c_str()));
  }
  return hips;
}

class HumanoidTest : public EngineTest {};

TEST_F(HumanoidTest, MixamoRigBindsEveryBoneByName) {
  GameObject* body = GameObject::Create("Boku");
  auto* anim = body->AddComponent<Animator>();
  // A prop called "Head" outside the skeleton must not be taken for the head.
  Child(body->transform(), "Head");
  // Built after the prop, so the prop comes first among the body's children and a plain search by
  // name from the body would meet it before the real head.
  BuildMixamoRig(body->transform());
  ASSERT_TRUE(anim->isHuman());
  using B = HumanBodyBones;
  // The names do not line up word for word: Arm is the upper arm, Leg is the lower leg while UpLeg
  // is the upper one, and Spine1 and Spine2 serve as chest and upper chest.
  const std::pair<B, const char*> expected[] = {
      {B::Hips, "mixamorig:Hips"},
      {B::Spine, "mixamorig:Spine"},
      {B::Chest, "mixamorig:Spine1"},
      {B::UpperChest, "mixamorig:Spine2"},
      {B::Neck, "mixamorig:Neck"},
      {B::Head, "mixamorig:Head"},
      {B::LeftEye, "mixamorig:LeftEye"},
      {B::RightEye, "mixamorig:RightEye"},
      {B::LeftShoulder, "mixamorig:LeftShoulder"},
      {B::RightShoulder, "mixamorig:RightShoulder"},
      {B::LeftUpperArm, "mixamorig:LeftArm"},
      {B::RightUpperArm, "mixamorig:RightArm"},
      {B::LeftLowerArm, "mixamorig:LeftForeArm"},
      {B::RightLowerArm, "mixamorig:RightForeArm"},
      {B::LeftHand, "mixamorig:LeftHand"},
      {B::RightHand, "mixamorig:RightHand"},
      {B::LeftUpperLeg, "mixamorig:LeftUpLeg"},
      {B::RightUpperLeg, "mixamorig:RightUpLeg"},
      {B::LeftLowerLeg, "mixamorig:LeftLeg"},
      {B::RightLowerLeg, "mixamorig:RightLeg"},
      {B::LeftFoot, "mixamorig:LeftFoot"},
      {B::RightFoot, "mixamorig:RightFoot"},
      {B::LeftToes, "mixamorig:LeftToeBase"},
      {B::RightToes, "mixamorig:RightToeBase"},
  };
  for (auto& [bone, name] : expected) {
    SCOPED_TRACE(HumanBodyBoneName(bone));
    Transform* t = anim->GetBoneTransform(bone);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject()->name, name);
  }
  // The rig has no jaw joint, so this valid bone reads null. LastBone and a negative value are
  // outside the usable range and must also give null rather than index out of bounds.
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::Jaw), nullptr);
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::LastBone), nullptr);
  EXPECT_EQ(anim->GetBoneTransform(static_cast<HumanBodyBones>(-3)), nullptr);
}

TEST_F(HumanoidTest, PlainNamesAndOtherPrefixesBindToo) {
  GameObject* body = GameObject::Create("Girl");
  auto* anim = body->AddComponent<Animator>();
  // An extra node between body and hips, so the hips must be found below the first level of
  // children.
  Transform* armature = Child(body->transform(), "Armature");
  Transform* hips = Child(armature, "Hips");
  Transform* spine = Child(hips, "Spine");
  Transform* chest = Child(spine, "Chest");
  Transform* neck = Child(chest, "Neck");
  Child(neck, "Head");
  Transform* sh = Child(chest, "LeftShoulder");
  Transform* ua = Child(sh, "LeftUpperArm");
  Transform* la = Child(ua, "LeftLowerArm");
  Child(la, "LeftHand");
  // The right arm, both legs and the feet are absent, so a partial skeleton still counts as human.
  EXPECT_TRUE(anim->isHuman());
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::Chest)->gameObject()->name, "Chest");
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::LeftLowerArm)->gameObject()->name, "LeftLowerArm");
  // With a single chest joint, UpperChest stays empty instead of doubling up on Chest.
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::UpperChest), nullptr);

  GameObject* other = GameObject::Create("Cat");
  auto* a2 = other->AddComponent<Animator>();
  BuildMixamoRig(other->transform(), "mixamorig1:");
  EXPECT_EQ(a2->GetBoneTransform(HumanBodyBones::Head)->gameObject()->name, "mixamorig1:Head");
}

// Hips are the anchor: without them a lone Head is not bound and the object is not human.
TEST_F(HumanoidTest, NoHipsOrAGenericAvatarMeansNoBones) {
  GameObject* door = GameObject::Create("Door");
  auto* anim = door->AddComponent<Animator>();
  Child(door->transform(), "Head");
  EXPECT_FALSE(anim->isHuman());
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::Head), nullptr);

  GameObject* body = GameObject::Create("Body");
  auto* a2 = body->AddComponent<Animator>();
  BuildMixamoRig(body->transform());
  // A generic avatar turns bone lookup off even though a full rig is present. Setting the humanoid
  // avatar brings the bones back, so the null answers given in between must not stick.
  a2->SetAvatar(Avatar::Generic());
  EXPECT_FALSE(a2->isHuman());
  EXPECT_EQ(a2->GetBoneTransform(HumanBodyBones::Hips), nullptr);
  a2->SetAvatar(Avatar::Humanoid());
  EXPECT_NE(a2->GetBoneTransform(HumanBodyBones::Hips), nullptr);
}

TEST_F(HumanoidTest, BonesReadNullOnceDestroyedAndRebindFindsNewOnes) {
  GameObject* body = GameObject::Create("Body");
  auto* anim = body->AddComponent<Animator>();
  Transform* hips = BuildMixamoRig(body->transform());
  Transform* head = anim->GetBoneTransform(HumanBodyBones::Head);
  ASSERT_NE(head, nullptr);
  // Destroyed at once rather than at the end of the frame, so the very next lookup must already
  // read null and not a dangling pointer.
  DestroyImmediate(head->gameObject());
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::Head), nullptr);
  Transform* neck = anim->GetBoneTransform(HumanBodyBones::Neck);
  Transform* newHead = Child(neck, "mixamorig:Head");
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::Head), nullptr) << "bones bind once until Rebind";
  anim->Rebind();
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::Head), newHead);
  // Rebinding leaves joints that still exist where they were: the hips are the same object as
  // before.
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::Hips), hips);
}

TEST_F(HumanoidTest, RigBuiltAfterTheAnimatorIsFoundOnFirstAsk) {
  GameObject* body = GameObject::Create("Body");
  auto* anim = body->AddComponent<Animator>();
  // Lets the Animator live through a frame with no skeleton. If it bound at that point and kept
  // the empty result, the hand below would read null.
  Step(1);
  BuildMixamoRig(body->transform());
  EXPECT_NE(anim->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);
}

TEST_F(HumanoidTest, TemplatesAndClonesHandOutTheirOwnBones) {
  // The factory builds the body that Load returns as a template, which is what gets cloned.
  Resources::Register("Test/HumanoidBody", [] {
    GameObject* body = GameObject::Create("Body");
    body->AddComponent<Animator>();
    BuildMixamoRig(body->transform());
    return body;
  });
  GameObject* tmpl = Resources::Load("Test/HumanoidBody");
  ASSERT_NE(tmpl, nullptr);
  auto* ta = tmpl->GetComponent<Animator>();
  // Asked before cloning on purpose, so the template's Animator already holds bound bones. A clone
  // that copied those pointers would hand out the template's head, which the last two checks rule
  // out.
  Transform* templateHead = ta->GetBoneTransform(HumanBodyBones::Head);
  ASSERT_NE(templateHead, nullptr);
  EXPECT_TRUE(templateHead->gameObject()->isTemplate());

  GameObject* clone = Instantiate(tmpl);
  Transform* cloneHead = clone->GetComponent<Animator>()->GetBoneTransform(HumanBodyBones::Head);
  ASSERT_NE(cloneHead, nullptr);
  EXPECT_NE(cloneHead, templateHead);
  EXPECT_TRUE(cloneHead->IsChildOf(clone->transform()));
}

}  // namespace
