#pragma once
// Something a body can ride (a bike, a horse, a cart): where the rider gets on
// and where it sits. The Ride ability finds it through its trigger volume.
#include "engine/core/Transform.h"

namespace packages::controller {

class RideableObject : public engine::Behaviour {
 public:
  // Mount points beside the seat; the rider walks to the nearer one.
  engine::Handle<engine::Transform> m_LeftMount;
  engine::Handle<engine::Transform> m_RightMount;
  // The seat the rider is parented to; this object's transform when unset.
  engine::Handle<engine::Transform> m_MountParent;

  // Someone rides it now.
  bool isRiding = false;

  engine::Transform* MountParent() const;
  // The nearer mount point (the left one on a tie); this object when it has none.
  engine::Transform* GetClosestMount(const engine::Vector3& position) const;
  // Where a rider of the given size class sits; the mount parent by default.
  virtual engine::Transform* GetSitPosition(int heightType) const;
};

}  // namespace packages::controller
