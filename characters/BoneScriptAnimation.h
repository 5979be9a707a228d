#pragma once
// Poses a body by writing its bone rotations: the arm and leg swing of a
// walking figure, a rest pose and two seated poses, only while the body is
// on screen. Bodies without an animation of their own use it.
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Renderer;
}

namespace game {

class BoneScriptAnimation : public engine::Behaviour {
 public:
  enum class AnimeID : int {
    None = 0, Walk1 = 1, Walk2 = 2, Walk3 = 3, Run1 = 4, Run2 = 5, Run3 = 6, Run4 = 7, Run5 = 8,
    Idle1 = 9, Idle2 = 10, Idle3 = 11, Idle4 = 12, Idle5 = 13, Sit1 = 14, Sit2 = 15, Sit3 = 16,
    Sit4 = 17, Sit5 = 18, Die1 = 19, Die2 = 20
  };
  using B = engine::HumanBodyBones;

  AnimeID animeID = AnimeID::Walk1;
  AnimeID isAnimeID = AnimeID::None;

  B HeadBone = B::Head, NeckBone = B::Neck, Hip = B::Hips, UpperBody = B::Spine, Chest = B::Chest,
    Chest2 = B::UpperChest, ShoulderL = B::LeftShoulder, ShoulderR = B::RightShoulder, ArmL = B::LeftUpperArm,
    ArmR = B::RightUpperArm, Arm2L = B::LeftLowerArm, Arm2R = B::RightLowerArm, HandL = B::LeftHand,
    HandR = B::RightHand, LegL = B::LeftUpperLeg, LegR = B::RightUpperLeg, KneeL = B::LeftLowerLeg,
    KneeR = B::RightLowerLeg, FootL = B::LeftFoot, FootR = B::RightFoot;
  engine::Handle<engine::Transform> Head_T, Neck_T, Hip_T, Chest_T, Chest2_T, UpperBody_T, ShoulderL_T, ShoulderR_T,
      ArmL_T, ArmR_T, Arm2L_T, Arm2R_T, HandL_T, HandR_T, LegL_T, LegR_T, KneeL_T, KneeR_T, FootL_T, FootR_T;

  float RotateV = 26;
  float Kaiten = 0;
  float vl = 0.7f;
  engine::Vector3 ArmL_V, ArmR_V, LegL_V, LegR_V;
  engine::Handle<engine::Renderer> m_Renderer;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void PoseReset();

 private:
  void ResetOnChange();
  void Sit(bool second);
};

// Records where the centre of the object's renderer lies.
class PivotCenterSearch : public engine::Behaviour {
 public:
  engine::Vector3 pos;
  void Start() override;
};

}  // namespace game
