#pragma once
// Riding a RideableObject: armed while the body is inside the rideable's trigger
// volume, the body walks to the nearer mount point, then sits on the seat as
// its child until the ability stops and it gets off at the mount point.
#include <string>

#include "packages/controller/Ability.h"
#include "packages/controller/RideableObject.h"

namespace packages::controller {


class Ride : public Ability {
 public:
  Ride();

  float m_MountSpeed = 1.0f;  // m/s at least, walking to the mount point
  std::string m_StateName = "Ride";

  bool CanStartAbility() override;
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  void AbilityStopped() override;
  bool Move() override;
  bool CheckGround() override;
  bool UpdateMovement() override;
  bool UpdateRotation() override;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // The rideable the body may get on (set by its trigger volume or by code).
  void SetRideableObject(RideableObject* rideable);
  RideableObject* rideableObject() const { return m_Rideable.get(); }
  bool isMounted() const { return m_Mounted; }
  // The rider's size class, for the seat the rideable picks.
  virtual int GetHeight() { return 0; }

 protected:
  // The rider has just sat down.
  virtual void OnMounted() {}

 private:
  void Mount();

  engine::Handle<RideableObject> m_Rideable;
  engine::Handle<RideableObject> m_Riding;
  bool m_Mounted = false;
  bool m_WasKinematic = false;
};

}  // namespace packages::controller
