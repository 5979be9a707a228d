/*
 * Builds four inactive ragdoll bodies, a boy and a girl on each of two rigs, and files them under
 * a RagdollManager. BuildRagdollTemplate makes the bones, then gives eleven of them colliders,
 * masses and, except for the hips, joints. BuildRagdollTemplates publishes the manager first,
 * fills in its four templates and passes the Mixamo pair on to the system manager. The scale
 * factor changes lengths only; masses and joint limits are the same for all four.
 */
#include "content/RagdollTemplates.h"

#include "characters/RagdollManager.h"
#include "content/CharacterRig.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace content {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Joint limits in degrees, filled by position: axis, swing axis, low and high twist, two swings.
// The head's {y, x, -20, 20, 30, 30} lets it twist 20 degrees either way about y and swing 30.
struct Limits {
  Vector3 axis, swingAxis;
  float lowTwist, highTwist, swing1, swing2;
};

void Joint(Transform* bone, const Limits& l) {
  auto* j = bone->gameObject()->AddComponent<engine::CharacterJoint>();
  j->axis = l.axis;
  j->swingAxis = l.swingAxis;
  j->lowTwistLimit.limit = l.lowTwist;
  j->highTwistLimit.limit = l.highTwist;
  j->swing1Limit.limit = l.swing1;
  j->swing2Limit.limit = l.swing2;
}

// Limbs lose their swing quickly, so a fallen body comes to rest.
void Mass(Transform* bone, float kg) {
  auto* rb = bone->gameObject()->AddComponent<engine::Rigidbody>();
  rb->SetMass(kg);
  rb->drag = 0.3f;
  rb->angularDrag = 8.0f;
}

// A limb along `dir` (0 x, 1 y) of `length` metres, signed by `sign`.
void Limb(Transform* bone, int dir, float sign, float length, float radius,
          const engine::PhysicMaterialPtr& material) {
  auto* c = bone->gameObject()->AddComponent<engine::CapsuleCollider>();
  // The capsule starts at the joint and runs its full length to one side. A left upper arm of 0.27
  // with sign -1 is centred at x -0.135 and reaches from 0 to -0.27.
  Vector3 centre;
  (dir == 0 ? centre.x : centre.y) = sign * length * 0.5f;
  c->SetCenter(centre);
  c->SetDirection(dir);
  c->SetRadius(radius);
  c->SetHeight(length);
  c->sharedMaterial = material;
}

}  // namespace

GameObject* BuildRagdollTemplate(const std::string& name, bool mixamo, float s) {
  GameObject* root = GameObject::Create(name);
  // A template is copied from, never simulated.
  root->SetActive(false);
  std::vector<Transform*> bones = BuildRig(root, mixamo ? RigKind::Mixamo : RigKind::Plain, s);
  auto* anim = root->AddComponent<engine::Animator>();
  anim->SetAvatar(engine::Avatar::Humanoid());
  // BuildRig's list is indexed by RigBone, so its order must follow that enum.
  auto bone = [&](RigBone b) { return bones[static_cast<size_t>(b)]; };
  auto material = std::make_shared<engine::PhysicMaterial>();
  material->name = "Ragdoll";

  auto* head = bone(RigBone::Head)->gameObject()->AddComponent<engine::SphereCollider>();
  head->SetCenter({0, 0.1f * s, 0});
  head->SetRadius(0.11f * s);
  head->sharedMaterial = material;
  auto* chest = bone(RigBone::Spine)->gameObject()->AddComponent<engine::BoxCollider>();
  // The Spine bone is at the bottom of the chest: a box 0.4 high centred 0.2 up covers 0 to 0.4
  // above it. The hip box is centred on its bone.
  chest->SetCenter({0, 0.2f * s, 0});
  chest->SetSize(Vector3{0.32f, 0.4f, 0.2f} * s);
  chest->sharedMaterial = material;
  auto* hip = bone(RigBone::Hips)->gameObject()->AddComponent<engine::BoxCollider>();
  hip->SetCenter({0, 0.0f, 0});
  hip->SetSize(Vector3{0.3f, 0.2f, 0.2f} * s);
  hip->sharedMaterial = material;
  // Arms extend along x, the left towards minus and the right towards plus; legs extend down along
  // y on both sides.
  Limb(bone(RigBone::LeftUpperArm), 0, -1, 0.27f * s, 0.05f * s, material);
  Limb(bone(RigBone::LeftLowerArm), 0, -1, 0.25f * s, 0.045f * s, material);
  Limb(bone(RigBone::RightUpperArm), 0, 1, 0.27f * s, 0.05f * s, material);
  Limb(bone(RigBone::RightLowerArm), 0, 1, 0.25f * s, 0.045f * s, material);
  Limb(bone(RigBone::LeftUpperLeg), 1, -1, 0.42f * s, 0.07f * s, material);
  Limb(bone(RigBone::LeftLowerLeg), 1, -1, 0.39f * s, 0.055f * s, material);
  Limb(bone(RigBone::RightUpperLeg), 1, -1, 0.42f * s, 0.07f * s, material);
  Limb(bone(RigBone::RightLowerLeg), 1, -1, 0.39f * s, 0.055f * s, material);

  // The masses add up to 58 kg, with the hips and the spine the heaviest.
  Mass(bone(RigBone::Hips), 12);
  Mass(bone(RigBone::Spine), 12);
  Mass(bone(RigBone::Head), 5);
  for (RigBone b : {RigBone::LeftUpperArm, RigBone::RightUpperArm}) Mass(bone(b), 2);
  for (RigBone b : {RigBone::LeftLowerArm, RigBone::RightLowerArm}) Mass(bone(b), 1.5f);
  for (RigBone b : {RigBone::LeftUpperLeg, RigBone::RightUpperLeg}) Mass(bone(b), 7);
  for (RigBone b : {RigBone::LeftLowerLeg, RigBone::RightLowerLeg}) Mass(bone(b), 4);

  const Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  // The hips get no joint: they are the root that the other parts hang from, directly or through
  // another bone.
  Joint(bone(RigBone::Head), {y, x, -20, 20, 30, 30});
  Joint(bone(RigBone::Spine), {y, x, -20, 20, 30, 20});
  for (RigBone b : {RigBone::LeftUpperArm, RigBone::RightUpperArm}) Joint(bone(b), {x, z, -40, 40, 70, 70});
  for (RigBone b : {RigBone::LeftLowerArm, RigBone::RightLowerArm}) Joint(bone(b), {x, y, -30, 30, 90, 40});
  for (RigBone b : {RigBone::LeftUpperLeg, RigBone::RightUpperLeg}) Joint(bone(b), {y, x, -20, 20, 70, 30});
  for (RigBone b : {RigBone::LeftLowerLeg, RigBone::RightLowerLeg}) Joint(bone(b), {y, x, -20, 20, 80, 20});
  return root;
}

game::RagdollManager* BuildRagdollTemplates(game::SystemManager* sm) {
  GameObject* go = GameObject::Create("RagdollManager");
  auto* m = go->AddComponent<game::RagdollManager>();
  // Bodies made in the same build look the templates up before the manager wakes.
  game::RagdollManager::Instance = m;
  m->RagdollBoy = BuildRagdollTemplate("RagdollBoy", false, 1.0f);
  m->RagdollGirl = BuildRagdollTemplate("RagdollGirl", false, 0.95f);
  m->RagdollBoyMixamo = BuildRagdollTemplate("RagdollBoyMixamo", true, 1.0f);
  m->RagdollGirlMixamo = BuildRagdollTemplate("RagdollGirlMixamo", true, 0.95f);
  for (auto* t : {&m->RagdollBoy, &m->RagdollGirl, &m->RagdollBoyMixamo, &m->RagdollGirlMixamo})
    (*t)->transform()->SetParent(go->transform(), false);
  // `sm` may be null; the manager then holds the only references made here.
  if (sm) {
    sm->MixamoRagdollBoy = m->RagdollBoyMixamo;
    sm->MixamoRagdollGirl = m->RagdollGirlMixamo;
  }
  return m;
}

}  // namespace content
