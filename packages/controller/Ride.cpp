/*
 * Seats a character on a rideable object and takes it off again. Triggers set m_Rideable, the
 * candidate; starting copies it to m_Riding, which the rest of the ride uses. The character first
 * moves to the closest mount point, then Mount parents it to the seat and makes its body
 * kinematic. AbilityStopped undoes whichever of these steps were reached, with m_Mounted telling
 * whether the seat was.
 */
#include "packages/controller/Ride.h"

#include "engine/physics/Physics.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/LayerManager.h"
#include "packages/controller/RideableObject.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

using engine::Quaternion;
using engine::Vector3;

Ride::Ride() {
  m_StartType = AbilityStartType::ButtonDown;
  m_StopType = AbilityStopType::ButtonToggle;
  m_InputName = "Action";
}

void Ride::SetRideableObject(RideableObject* rideable) { m_Rideable = rideable; }

void Ride::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->isTrigger()) return;
  if (auto* r = other->GetComponentInParent<RideableObject>()) m_Rideable = r;
}

void Ride::OnTriggerExit(engine::Collider* other) {
  // While the ability is active the candidate is kept, even if the rider leaves its trigger.
  if (!other || !other->isTrigger() || m_Active) return;
  if (auto* r = other->GetComponentInParent<RideableObject>(); r && m_Rideable.get() == r) m_Rideable.reset();
}

bool Ride::CanStartAbility() {
  RideableObject* r = m_Rideable.get();
  auto* c = controller();
  return r && r->isActiveAndEnabled() && !r->isRiding && c && c->grounded();
}

void Ride::AbilityStarted() {
  // Cleared first, so a stop before the seat is reached skips the dismount and leaves the
  // transform alone.
  m_Mounted = false;
  m_Riding = m_Rideable;
  Ability::AbilityStarted();
  RideableObject* r = m_Riding.get();
  auto* c = controller();
  if (!r || !c) {
    StopAbility(true);
    return;
  }
  // Marks the ride as taken; CanStartAbility refuses it to others until AbilityStopped clears the
  // flag.
  r->isRiding = true;
  // The rider passes through its own ride.
  if (auto* capsule = c->CapsuleCollider())
    for (auto* col : r->GetComponentsInChildren<engine::Collider>())
      if (!col->isTrigger()) LayerManager::IgnoreCollision(capsule, col);
  engine::Transform* mount = r->GetClosestMount(transform()->position());
  MoveToTarget(mount->position(), mount->rotation(), m_MountSpeed, [this] { Mount(); });
}

void Ride::Mount() {
  RideableObject* r = m_Riding.get();
  auto* c = controller();
  if (!r || !c) {
    StopAbility(true);
    return;
  }
  if (auto* rb = c->rigidbody()) {
    // Remembered before the change, so getting off restores the body's own setting.
    m_WasKinematic = rb->isKinematic();
    c->StopMovement();
    rb->SetIsKinematic(true);
  }
  engine::Transform* seat = r->GetSitPosition(GetHeight());
  // Parented without keeping the world pose, then zeroed locally, which puts the character exactly
  // on the seat.
  transform()->SetParent(seat, false);
  transform()->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
  m_Mounted = true;
  if (auto* m = animatorMonitor()) m->DetermineStates();
  OnMounted();
}

std::string Ride::GetDestinationState(int layer) {
  // An empty name until seated, so the riding state is not requested during the approach.
  if (!m_Mounted) return {};
  if (layer == AnimatorMonitor::BaseLayerIndex || layer == AnimatorMonitor::UpperLayerIndex) return m_StateName;
  return {};
}

void Ride::AbilityStopped() {
  RideableObject* r = m_Riding.get();
  auto* c = controller();
  if (m_Mounted) {
    // Off at the nearer mount point, upright.
    Vector3 at = transform()->position();
    Quaternion facing = transform()->rotation();
    // If the ride was destroyed meanwhile, the rider gets off at its current position.
    if (r) {
      engine::Transform* mount = r->GetClosestMount(at);
      at = mount->position();
      facing = mount->rotation();
    }
    transform()->SetParent(nullptr, true);
    Vector3 f = facing * Vector3::forward();
    // Dropping the vertical part keeps the rider upright: forward (0, 0.6, 0.8) becomes (0, 0, 1).
    // A mount facing straight up or down leaves nothing to normalize, so identity is used.
    f.y = 0;
    transform()->SetPositionAndRotation(
        at, f.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(f.normalized()) : Quaternion::identity());
    if (c && c->rigidbody()) c->rigidbody()->SetIsKinematic(m_WasKinematic);
    m_Mounted = false;
  }
  if (r) r->isRiding = false;
  // Runs even when the seat was never reached, because the ignores were made before the approach.
  if (c && c->CapsuleCollider()) LayerManager::RevertCollision(c->CapsuleCollider());
  m_Riding.reset();
  Ability::AbilityStopped();
}

bool Ride::Move() { return false; }
// True during the approach and false once seated; the other three hooks return false in both
// phases.
bool Ride::CheckGround() { return !m_Mounted; }
bool Ride::UpdateMovement() { return false; }
bool Ride::UpdateRotation() { return false; }

}  // namespace packages::controller
