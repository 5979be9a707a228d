#pragma once
// Climbing over a short obstacle in front of the body (a low wall, a crate): the
// body rises to the top, moves over it and the ability ends by itself.
#include <string>

#include "packages/controller/Ability.h"

namespace packages::controller {

class ShortClimb : public Ability {
 public:
  ShortClimb();

  float m_MinHeight = 0.5f;   // lower tops are stepped or walked
  float m_MaxHeight = 1.3f;   // higher tops are walls
  float m_Reach = 0.6f;       // from the capsule's front to the obstacle
  float m_ClimbSpeed = 2.5f;  // m/s up
  float m_OverSpeed = 2.0f;   // m/s forward onto the top
  std::string m_StateName = "Short Climb";

  bool CanStartAbility() override;
  // Nothing else moves the body while it climbs.
  bool CanStartAbility(Ability* startingAbility) override;
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  void AbilityStopped() override;
  bool CheckGround() override;
  bool UpdateMovement() override;
  bool UpdateRotation() override;

  float topHeight() const { return m_Top.y; }

 private:
  // The top to climb onto and how far ahead its face is.
  bool FindTop(engine::Vector3& top, float& faceDistance) const;

  enum class Phase { Rise, Over };
  engine::Vector3 m_Top;
  engine::Vector3 m_Forward;
  engine::Vector3 m_OverStart;
  float m_OverDistance = 0.0f;
  Phase m_Phase = Phase::Rise;
  bool m_HadGravity = true;
  float m_TimeLeft = 0.0f;
};

}  // namespace packages::controller
