/*
 * Poses a character by writing local Euler angles straight onto its bones. Awake finds the bones
 * and records the arms' and legs' starting angles, then each FixedUpdate applies the pose chosen
 * by animeID. isAnimeID remembers the last one handled, so bones are reset only on a change. While
 * the renderer is missing or not visible nothing is written, and a change made meanwhile takes
 * effect at the next visible step.
 */
#include "characters/BoneScriptAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

using engine::Transform;
using engine::Vector3;

namespace {

// An empty handle is skipped, so a rig lacking some bones can still be posed.
void Rot(const engine::Handle<Transform>& t, const Vector3& e) {
  if (Transform* bone = t.get()) bone->SetLocalEulerAngles(e);
}

const Vector3 kZero{0, 0, 0};

}  // namespace

void BoneScriptAnimation::Awake() {
  engine::Animator* anim = GetComponentInParent<engine::Animator>();
  if (!anim) anim = GetComponentInChildren<engine::Animator>();
  // A slot that is already filled wins over the animator's bone; with no animator, empty slots
  // stay empty.
  auto resolve = [anim](engine::Handle<Transform>& slot, B bone) {
    if (!slot && anim) slot = anim->GetBoneTransform(bone);
  };
  resolve(Head_T, HeadBone);
  resolve(Neck_T, NeckBone);
  resolve(Hip_T, Hip);
  resolve(UpperBody_T, UpperBody);
  resolve(Chest_T, Chest);
  resolve(Chest2_T, Chest2);
  resolve(ShoulderL_T, ShoulderL);
  resolve(ShoulderR_T, ShoulderR);
  resolve(ArmL_T, ArmL);
  resolve(ArmR_T, ArmR);
  resolve(Arm2L_T, Arm2L);
  resolve(Arm2R_T, Arm2R);
  resolve(HandL_T, HandL);
  resolve(HandR_T, HandR);
  resolve(LegL_T, LegL);
  resolve(LegR_T, LegR);
  resolve(KneeL_T, KneeL);
  resolve(KneeR_T, KneeR);
  resolve(FootL_T, FootL);
  resolve(FootR_T, FootR);
  // These must be read before any pose is written, because the walk adds its swing to their x
  // angles.
  auto angles = [](const engine::Handle<Transform>& t) { return t ? t->localEulerAngles() : kZero; };
  ArmL_V = angles(ArmL_T);
  ArmR_V = angles(ArmR_T);
  LegL_V = angles(LegL_T);
  LegR_V = angles(LegR_T);
  if (!m_Renderer) m_Renderer = GetComponentInChildren<engine::SkinnedMeshRenderer>();
}

// Forgetting the last pose makes the next visible step reset the bones before it poses them again.
void BoneScriptAnimation::OnEnable() { isAnimeID = AnimeID::None; }

void BoneScriptAnimation::ResetOnChange() {
  if (isAnimeID != animeID) PoseReset();
}

void BoneScriptAnimation::FixedUpdate() {
  engine::Renderer* r = m_Renderer.get();
  if (!r || !r->isVisible()) return;
  switch (animeID) {
    case AnimeID::Walk1: {
      ResetOnChange();
      // The swing advances by the physics step it runs in.
      Kaiten += vl * engine::Time::fixedDeltaTime() * 130;
      // Clamping before the turn keeps the swing within RotateV either way. With RotateV 30, vl 1
      // and a 0.02 s step, Kaiten moves 2.6 degrees a step: 29 becomes 31.6, is cut to 30, and the
      // next step gives 27.4.
      if (Kaiten > RotateV) {
        Kaiten = RotateV;
        vl = -vl;
      } else if (Kaiten < -RotateV) {
        Kaiten = -RotateV;
        vl = -vl;
      }
      // Left arm and right leg swing together, the other pair by the opposite sign. Only x comes
      // from the starting angles; the arms' z of 80 and -80 matches PoseReset.
      Rot(ArmL_T, {ArmL_V.x + Kaiten, 0, 80});
      Rot(LegR_T, {LegR_V.x + Kaiten, 0, 0});
      Rot(ArmR_T, {ArmR_V.x - Kaiten, 0, -80});
      Rot(LegL_T, {LegL_V.x - Kaiten, 0, 0});
      break;
    }
    // Idle is just the reset pose, so later steps write nothing.
    case AnimeID::Idle1:
      ResetOnChange();
      break;
    case AnimeID::Sit1:
    case AnimeID::Sit2:
      ResetOnChange();
      Sit(animeID == AnimeID::Sit2);
      break;
    default:
      break;
  }
  // Set after the switch, since ResetOnChange compares with the previous value. Values without a
  // case are recorded too, so going from one back to a handled pose resets first.
  isAnimeID = animeID;
}

// Both poses are fixed absolute angles, written anew each step, so they do not build up.
void BoneScriptAnimation::Sit(bool second) {
  if (!second) {
    Rot(Head_T, kZero);
    Rot(Hip_T, kZero);
    Rot(Chest_T, kZero);
    Rot(Chest2_T, kZero);
    Rot(UpperBody_T, kZero);
    Rot(ShoulderL_T, {0, 4.898f, 0});
    Rot(ShoulderR_T, {0, -4.616f, 0});
    Rot(ArmL_T, {-20.354f, 0, 79.991f});
    Rot(ArmR_T, {-19.369f, 0.026f, -80.075f});
    Rot(Arm2L_T, {16.47f, 33.656f, 22.617f});
    Rot(Arm2R_T, {16.47f, -33.656f, -22.617f});
    Rot(HandL_T, {73.25f, -10.656f, -37.7f});
    Rot(HandR_T, {67.289f, -17.664f, 9.705f});
    Rot(LegL_T, {-94.9f, 0, 0});
    Rot(LegR_T, {-91.5f, 0, 0});
    Rot(KneeL_T, {68.81f, 0, 0});
    Rot(KneeR_T, {61.429f, 0, 0});
    Rot(FootL_T, {13.926f, 0, 0});
    Rot(FootR_T, {16.192f, 0, 0});
    return;
  }
  Rot(Head_T, {-23.521f, 0, 0});
  Rot(Neck_T, {-23.037f, 0, 0});
  Rot(Hip_T, kZero);
  Rot(Chest_T, {19.187f, 0, 0});
  Rot(Chest2_T, kZero);
  Rot(UpperBody_T, {28.628f, 0, 0});
  Rot(ShoulderL_T, kZero);
  Rot(ShoulderR_T, kZero);
  Rot(ArmL_T, {-93.6f, 0, 0});
  Rot(ArmR_T, {-87.11f, 0, -80});
  Rot(Arm2L_T, {-0.9f, 146.8f, 18.7f});
  Rot(Arm2R_T, {1.499f, -150.283f, -17.525f});
  Rot(HandL_T, {7.3f, 24.801f, -31.36f});
  Rot(HandR_T, {67.289f, -17.664f, 9.705f});
  Rot(LegL_T, {-76.89f, 0, 0});
  Rot(LegR_T, {-83.01f, 0, 0});
  Rot(KneeL_T, {46.883f, 0, 0});
  Rot(KneeR_T, {120, 0, 0});
  Rot(FootL_T, kZero);
  Rot(FootR_T, kZero);
}

void BoneScriptAnimation::PoseReset() {
  for (const auto* t : {&Head_T, &Hip_T, &Chest_T, &Chest2_T, &UpperBody_T, &ShoulderL_T, &ShoulderR_T, &Arm2L_T,
                        &Arm2R_T, &LegL_T, &LegR_T, &KneeL_T, &KneeR_T, &FootL_T, &FootR_T})
    Rot(*t, kZero);
  // Zero would not do for the upper arms: their neutral pose has z at 80 and -80.
  Rot(ArmL_T, {0, 0, 80});
  Rot(ArmR_T, {0, 0, -80});
}

void PivotCenterSearch::Start() {
  // Taken once at the start; pos does not follow the renderer afterwards, and keeps its earlier
  // value if there is none.
  if (auto* r = GetComponent<engine::Renderer>()) pos = r->bounds().center;
}

}  // namespace game
