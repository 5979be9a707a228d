#pragma once
// Diving from the surface: a swimming body in water at least m_MinDiveDepth
// deep goes under, moving along the look direction (pitch included) with a
// shorter capsule. Coming back up to the swimming height ends the dive, and
// the swim takes over again. Place it before the swim in the ability list.
//
// Hooks for derived abilities: OnDiveStart runs after the start work,
// OnDiveStop before the stop work.
#include <string>

#include "packages/controller/Ability.h"

namespace packages::controller {

class Swim;

class Dive : public Ability {
 public:
  Dive();

  float m_MinDiveDepth = 2.0f;    // water below the surface needed to dive
  float m_ColliderHeight = 1.0f;  // capsule height under water
  float m_DiveSpeed = 2.0f;       // m/s at full input
  float m_SinkSpeed = 1.0f;       // m/s down when the dive starts without input
  std::string m_StateName = "Dive";

  bool CanStartAbility() override;
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  void AbilityStopped() override;
  bool CheckGround() override;
  bool UpdateMovement() override;
  bool CanHaveItemEquipped() override;

 protected:
  virtual void OnDiveStart() {}
  virtual void OnDiveStop() {}

 private:
  Swim* swim() const;
  void Resize(bool diving);

  float m_StandingHeight = 0.0f;
  engine::Vector3 m_StandingCenter;
  bool m_Resized = false;
  bool m_HadGravity = true;
  float m_SinkTime = 0.0f;
};

}  // namespace packages::controller
