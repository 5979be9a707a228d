/*
 * Decides when a body counts as falling, times the fall and ends it on touchdown. CanStartAbility
 * is the gate, AbilityStarted zeroes the clock, and Move advances it until the controller reports
 * ground.
 */
#include "packages/controller/Fall.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

Fall::Fall() {
  m_StartType = AbilityStartType::Automatic;
  m_StopType = AbilityStopType::Manual;
}

bool Fall::CanStartAbility() {
  auto* c = controller();
  if (!c || c->grounded()) return false;
  auto* rb = c->rigidbody();
  // A vertical speed of exactly 0 passes, so a body that has just lost its footing qualifies; one
  // still rising does not.
  if (!rb || rb->isKinematic() || !rb->useGravity() || rb->velocity().y > 0.0f) return false;
  // A short drop (down a kerb) is not a fall.
  const engine::Vector3 feet = transform()->position() + engine::Vector3::up() * 0.05f;
  // The ray starts 0.05 above the position and is lengthened by as much: with 0.3 it runs 0.35 and
  // ends 0.3 below the feet.
  return !engine::Physics::Raycast(feet, engine::Vector3::down(), m_MinFallHeight + 0.05f, c->GroundLayers,
                                   engine::QueryTriggerInteraction::Ignore);
}

void Fall::AbilityStarted() {
  m_AirTime = 0.0f;
  Ability::AbilityStarted();
}

std::string Fall::GetDestinationState(int layer) {
  if (layer == AnimatorMonitor::BaseLayerIndex || layer == AnimatorMonitor::UpperLayerIndex) return m_StateName;
  return {};
}

bool Fall::Move() {
  m_AirTime += engine::Time::deltaTime();
  if (auto* c = controller(); c && c->grounded()) StopAbility();
  return true;
}

}  // namespace packages::controller
