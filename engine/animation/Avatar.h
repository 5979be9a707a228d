#pragma once
// Which child transforms of a rig are which humanoid bones, by name.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/HumanBodyBones.h"

namespace engine {

class Transform;

class Avatar {
 public:
  static constexpr int kBoneSlots = static_cast<int>(HumanBodyBones::LastBone);

  // The shared humanoid table: Mixamo names ("mixamorig:LeftForeArm") and
  // plain ones ("LeftLowerArm"). A name matches a candidate as a whole or by
  // the part after its last ':', so any rig prefix works.
  static std::shared_ptr<const Avatar> Humanoid();
  // A rig with no humanoid bones (doors, rides, props).
  static std::shared_ptr<const Avatar> Generic();

  Avatar(std::string name, bool human) : name(std::move(name)), human_(human) {}

  std::string name;
  bool isHuman() const { return human_; }

  // Candidate transform names for a bone, first preferred.
  void SetBoneNames(HumanBodyBones bone, std::vector<std::string> names);
  const std::vector<std::string>& BoneNames(HumanBodyBones bone) const;

  // Finds every bone under `root`: the hips anywhere below it (depth first),
  // then the other bones inside the hips' subtree. Without hips nothing binds.
  void Bind(const Transform* root, std::array<Transform*, kBoneSlots>& out) const;

  // Does `transformName` name `bone` in this table?
  bool Matches(HumanBodyBones bone, const std::string& transformName) const;

 private:
  bool human_ = false;
  std::array<std::vector<std::string>, kBoneSlots> names_;
};

}  // namespace engine
