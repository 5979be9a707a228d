#pragma once
// The humanoid bones a body's animator can hand out. The numbering follows the
// usual humanoid avatar order so tables keyed by bone id stay portable; finger
// bones are left out.
#include <string>

namespace engine {

enum class HumanBodyBones : int {
  Hips = 0,
  LeftUpperLeg = 1,
  RightUpperLeg = 2,
  LeftLowerLeg = 3,
  RightLowerLeg = 4,
  LeftFoot = 5,
  RightFoot = 6,
  Spine = 7,
  Chest = 8,
  Neck = 9,
  Head = 10,
  LeftShoulder = 11,
  RightShoulder = 12,
  LeftUpperArm = 13,
  RightUpperArm = 14,
  LeftLowerArm = 15,
  RightLowerArm = 16,
  LeftHand = 17,
  RightHand = 18,
  LeftToes = 19,
  RightToes = 20,
  LeftEye = 21,
  RightEye = 22,
  Jaw = 23,
  UpperChest = 54,
  LastBone = 55,
};

// "LeftUpperArm" and so on; "Unknown" for a value outside the enum.
const char* HumanBodyBoneName(HumanBodyBones bone);

}  // namespace engine
