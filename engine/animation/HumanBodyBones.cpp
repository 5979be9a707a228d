/*
 * Turns a bone id into its fixed English name through one switch. The results are string literals,
 * so callers may keep the pointer and must not free it.
 */
#include "engine/animation/HumanBodyBones.h"

namespace engine {

const char* HumanBodyBoneName(HumanBodyBones bone) {
  switch (bone) {
    case HumanBodyBones::Hips: return "Hips";
    case HumanBodyBones::LeftUpperLeg: return "LeftUpperLeg";
    case HumanBodyBones::RightUpperLeg: return "RightUpperLeg";
    case HumanBodyBones::LeftLowerLeg: return "LeftLowerLeg";
    case HumanBodyBones::RightLowerLeg: return "RightLowerLeg";
    case HumanBodyBones::LeftFoot: return "LeftFoot";
    case HumanBodyBones::RightFoot: return "RightFoot";
    case HumanBodyBones::Spine: return "Spine";
    case HumanBodyBones::Chest: return "Chest";
    case HumanBodyBones::Neck: return "Neck";
    case HumanBodyBones::Head: return "Head";
    case HumanBodyBones::LeftShoulder: return "LeftShoulder";
    case HumanBodyBones::RightShoulder: return "RightShoulder";
    case HumanBodyBones::LeftUpperArm: return "LeftUpperArm";
    case HumanBodyBones::RightUpperArm: return "RightUpperArm";
    case HumanBodyBones::LeftLowerArm: return "LeftLowerArm";
    case HumanBodyBones::RightLowerArm: return "RightLowerArm";
    case HumanBodyBones::LeftHand: return "LeftHand";
    case HumanBodyBones::RightHand: return "RightHand";
    case HumanBodyBones::LeftToes: return "LeftToes";
    case HumanBodyBones::RightToes: return "RightToes";
    case HumanBodyBones::LeftEye: return "LeftEye";
    case HumanBodyBones::RightEye: return "RightEye";
    case HumanBodyBones::Jaw: return "Jaw";
    case HumanBodyBones::UpperChest: return "UpperChest";
    // Listed without a name of its own so that the switch covers each enumerator and, lacking a
    // default, lets compilers warn when a new bone is added but not handled.
    case HumanBodyBones::LastBone: break;
  }
  // Reached by LastBone and by integers cast to the enum that match no bone, such as 30.
  return "Unknown";
}

}  // namespace engine
