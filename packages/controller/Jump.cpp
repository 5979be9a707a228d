/*
 * Sets an upward velocity at the start, then watches the ground in Move to decide when the jump is
 * over.
 */
#include "packages/controller/Jump.h"

#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/Fall.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

Jump::Jump() {
  m_StartType = AbilityStartType::ButtonDown;
  m_StopType = AbilityStopType::Manual;
  m_InputName = "Jump";
}

bool Jump::CanStartAbility() {
  auto* c = controller();
  return c && c->grounded() && c->rigidbody() && !c->rigidbody()->isKinematic();
}

bool Jump::CanStartAbility(Ability* startingAbility) { return dynamic_cast<Fall*>(startingAbility) == nullptr; }

void Jump::AbilityStarted() {
  m_LeftGround = false;
  m_GroundedSteps = 0;
  if (auto* c = controller()) {
    engine::Vector3 v = c->Velocity();
    // A fall is cancelled but a rise is kept: with m_Force 5, -3 becomes 5 and 2 becomes 7.
    v.y = (v.y > 0 ? v.y : 0.0f) + m_Force;
    c->SetVelocity(v);
  }
  Ability::AbilityStarted();
}

std::string Jump::GetDestinationState(int layer) {
  if (layer == AnimatorMonitor::BaseLayerIndex || layer == AnimatorMonitor::UpperLayerIndex) return m_StateName;
  return {};
}

bool Jump::Move() {
  auto* c = controller();
  if (!c) return true;
  // Ground contact in the first steps is not yet a landing. It ends the jump only after the body
  // has been airborne, or on the tenth grounded step by default.
  if (!c->grounded()) {
    m_LeftGround = true;
  } else if (m_LeftGround || ++m_GroundedSteps >= m_MaxGroundedSteps) {
    StopAbility();
  }
  return true;
}

}  // namespace packages::controller
