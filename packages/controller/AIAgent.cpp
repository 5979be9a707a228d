/*
 * Turns an aiming body toward its target on each physics step by handing the controller a look
 * rotation.
 */
#include "packages/controller/AIAgent.h"

#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

void AIAgent::Awake() { m_Controller = GetComponent<RigidbodyCharacterController>(); }

bool AIAgent::TargetLookRotation(engine::Quaternion& rotation) const {
  RigidbodyCharacterController* c = controller();
  engine::Transform* target = Target();
  if (!c || !target || !(c->Aim || c->ForceAim || c->AlwaysAim)) return false;
  engine::Vector3 to = target->position() - transform()->position();
  // Height is dropped so the body turns about the vertical axis only. Closer than 0.01 units there
  // is no steady direction, so the old rotation stays.
  to.y = 0;
  if (to.sqrMagnitude() < 1e-4f) return false;
  rotation = engine::Quaternion::LookRotation(to.normalized());
  return true;
}

void AIAgent::LookAtTarget() {
  engine::Quaternion look;
  if (TargetLookRotation(look)) controller()->SetLookRotation(look);
}

void AIAgent::FixedUpdate() { LookAtTarget(); }

}  // namespace packages::controller
