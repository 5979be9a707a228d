/*
 * Builds two shared bone-name tables, one humanoid and one empty, and uses them to pick transforms
 * out of a hierarchy by name. Bind finds the hips first, then Collect walks the subtree below them
 * and fills the remaining slots of the caller's array. Both steps decide through Matches, so a
 * change to the matching rule affects the whole rig. The array is indexed by the numeric bone id.
 */
#include "engine/animation/Avatar.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// LastBone (55) is the array size, not a slot, so it fails here. Ids 24 to 53 pass although no
// bone has them; they match nothing while their name lists are empty.
bool ValidSlot(HumanBodyBones bone) {
  int i = static_cast<int>(bone);
  return i >= 0 && i < Avatar::kBoneSlots;
}

// "mixamorig:LeftForeArm" gives "LeftForeArm", and a name without a colon comes back whole. The
// result points into the caller's string and must not outlive it.
std::string_view AfterPrefix(std::string_view s) {
  auto colon = s.rfind(':');
  return colon == std::string_view::npos ? s : s.substr(colon + 1);
}

std::shared_ptr<Avatar> MakeHumanoid() {
  auto a = std::make_shared<Avatar>("Humanoid", true);
  using B = HumanBodyBones;
  // Plain name first, then the Mixamo spelling of the same bone.
  a->SetBoneNames(B::Hips, {"Hips"});
  a->SetBoneNames(B::Spine, {"Spine"});
  a->SetBoneNames(B::Chest, {"Chest", "Spine1"});
  a->SetBoneNames(B::UpperChest, {"UpperChest", "Spine2"});
  a->SetBoneNames(B::Neck, {"Neck"});
  a->SetBoneNames(B::Head, {"Head"});
  a->SetBoneNames(B::Jaw, {"Jaw"});
  a->SetBoneNames(B::LeftEye, {"LeftEye"});
  a->SetBoneNames(B::RightEye, {"RightEye"});
  a->SetBoneNames(B::LeftShoulder, {"LeftShoulder"});
  a->SetBoneNames(B::RightShoulder, {"RightShoulder"});
  // In the second spelling "LeftArm" is the upper arm and, further down, "LeftLeg" is the lower
  // leg, so these pairs are easy to swap by mistake.
  a->SetBoneNames(B::LeftUpperArm, {"LeftUpperArm", "LeftArm"});
  a->SetBoneNames(B::RightUpperArm, {"RightUpperArm", "RightArm"});
  a->SetBoneNames(B::LeftLowerArm, {"LeftLowerArm", "LeftForeArm"});
  a->SetBoneNames(B::RightLowerArm, {"RightLowerArm", "RightForeArm"});
  a->SetBoneNames(B::LeftHand, {"LeftHand"});
  a->SetBoneNames(B::RightHand, {"RightHand"});
  a->SetBoneNames(B::LeftUpperLeg, {"LeftUpperLeg", "LeftUpLeg"});
  a->SetBoneNames(B::RightUpperLeg, {"RightUpperLeg", "RightUpLeg"});
  a->SetBoneNames(B::LeftLowerLeg, {"LeftLowerLeg", "LeftLeg"});
  a->SetBoneNames(B::RightLowerLeg, {"RightLowerLeg", "RightLeg"});
  a->SetBoneNames(B::LeftFoot, {"LeftFoot"});
  a->SetBoneNames(B::RightFoot, {"RightFoot"});
  a->SetBoneNames(B::LeftToes, {"LeftToes", "LeftToeBase"});
  a->SetBoneNames(B::RightToes, {"RightToes", "RightToeBase"});
  return a;
}

// Tests the transform itself before its children, so the root can be the hips.
const Transform* FindFirst(const Transform* t, const Avatar& a, HumanBodyBones bone) {
  if (a.Matches(bone, t->gameObject()->name)) return t;
  for (const Transform* c : t->children())
    if (const Transform* f = FindFirst(c, a, bone)) return f;
  return nullptr;
}

void Collect(Transform* t, const Avatar& a, std::array<Transform*, Avatar::kBoneSlots>& out) {
  const std::string& n = t->gameObject()->name;
  for (int i = 0; i < Avatar::kBoneSlots; ++i) {
    // A filled slot is kept, so the first match in depth-first order wins over later ones.
    if (out[i] || i == static_cast<int>(HumanBodyBones::Hips)) continue;
    if (a.Matches(static_cast<HumanBodyBones>(i), n)) {
      out[i] = t;
      // One transform fills at most one slot.
      break;
    }
  }
  // Descends whether or not this transform matched, so unnamed helper joints between two bones do
  // not hide the lower one.
  for (Transform* c : t->children()) Collect(c, a, out);
}

}  // namespace

std::shared_ptr<const Avatar> Avatar::Humanoid() {
  static const std::shared_ptr<const Avatar> a = MakeHumanoid();
  return a;
}

std::shared_ptr<const Avatar> Avatar::Generic() {
  static const std::shared_ptr<const Avatar> a = std::make_shared<Avatar>("Generic", false);
  return a;
}

void Avatar::SetBoneNames(HumanBodyBones bone, std::vector<std::string> names) {
  if (ValidSlot(bone)) names_[static_cast<size_t>(bone)] = std::move(names);
}

const std::vector<std::string>& Avatar::BoneNames(HumanBodyBones bone) const {
  static const std::vector<std::string> none;
  return ValidSlot(bone) ? names_[static_cast<size_t>(bone)] : none;
}

bool Avatar::Matches(HumanBodyBones bone, const std::string& transformName) const {
  if (!ValidSlot(bone)) return false;
  std::string_view tail = AfterPrefix(transformName);
  for (const std::string& c : names_[static_cast<size_t>(bone)])
    if (transformName == c || tail == c) return true;
  return false;
}

void Avatar::Bind(const Transform* root, std::array<Transform*, kBoneSlots>& out) const {
  // Clearing first means a null slot afterwards stands for a bone that was not found, even when
  // the array is reused.
  out.fill(nullptr);
  if (!root || !human_) return;
  const Transform* hips = FindFirst(root, *this, HumanBodyBones::Hips);
  if (!hips) return;
  auto* h = const_cast<Transform*>(hips);
  out[static_cast<size_t>(HumanBodyBones::Hips)] = h;
  for (Transform* c : h->children()) Collect(c, *this, out);
}

}  // namespace engine
