#pragma once
// A simple car or bus the player can drive: its mount points on either side,
// the seat the driver sits on, and the switch of the car's own steering.
#include "engine/core/GameObject.h"

namespace game {

class CarRideableObject : public engine::Behaviour {
 public:
  enum class RideObjectType { Car = 0, Bus = 1 };

  RideObjectType m_RideObjectType = RideObjectType::Car;
  engine::Handle<engine::Transform> m_RightMount, m_LeftMount;
  engine::Handle<engine::Transform> m_MountParent;  // the seat; the object itself when unset
  bool m_UseRightMount = false;

  RideObjectType Type() const { return m_RideObjectType; }
  engine::Transform* MountParent() const { return m_MountParent.get(); }
  bool UseRightMount() const { return m_UseRightMount; }

  void Awake() override;
  // Nobody drives it yet: its steering is off.
  void Start() override;

  // The nearer mount point to `position` (the left one on a tie); null when
  // neither is set. Remembers whether it was the right one.
  engine::Transform* GetClosestMount(const engine::Vector3& position);
  // The car's user steering on or off.
  void InputON(bool on);
};

}  // namespace game
