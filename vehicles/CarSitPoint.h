#pragma once
// Seat anchors of a car for the riding abilities.
#include "engine/core/Component.h"

namespace game {

class CarSitPoint : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> m_SitPosL;
  engine::Handle<engine::Transform> m_SitPosR;
  engine::Handle<engine::Transform> m_SitPosR_Girl;
  engine::Handle<engine::Transform> m_SitPosR_Child;
  engine::Handle<engine::Transform> m_SitPosR_CatButler;
  engine::Handle<engine::Transform> m_MountParent;

  // The mount parent defaults to this transform.
  void Awake() override;
};

}  // namespace game
