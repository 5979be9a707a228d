#pragma once
// The controller's inverse kinematics: after the animator has posed the body
// (LateUpdate), each foot the pose has down on the ground follows the ground
// under it (a kerb, a stair, a slope) and the leg bends to reach it. It runs
// while enabled and while every active ability of the body allows it on the
// lower body (Ability::CanUseIK(0)) and near the main camera; sitting and
// lying switch it off.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace packages::controller {

class CharacterIK : public engine::Behaviour {
 public:
  // After the animator, before the look-at solver turns the head.
  static constexpr int ExecutionOrder = 300;

  float m_FootWeight = 1.0f;
  // Ground this far (metres) above or below the body's feet is followed.
  float m_MaxStep = 0.35f;
  // Farther than this (metres) from the main camera the feet are left as the
  // animation has them: too small there to see the difference.
  float m_MaxCameraDistance = 25.0f;

  void LateUpdate() override;
  // Whether the body's active abilities allow inverse kinematics on `layer`
  // (0 lower body, 1 upper body); a body without a controller allows it.
  bool LayerAllowed(int layer) const;
  // How far the last frame moved each foot up (side 0 left, 1 right).
  float FootOffset(int side) const { return m_FootOffset[side != 0]; }

 private:
  float m_FootOffset[2] = {0, 0};
  // The leg as the last frame's IK left it: a leg the animator has not posed
  // again since (culled, or no clip on it) is not bent a second time.
  engine::Quaternion m_LeftHip[2], m_LeftKnee[2];
};

}  // namespace packages::controller
