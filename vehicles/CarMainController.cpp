/*
 * Turns a stick reading into motion once per physics step. Start finds the body, then FixedUpdate
 * asks the subclass for the stick, pushes the body, hands the vertical value to Read and turns the
 * front wheels. The wheel turn is a change of rotation on the two transforms; the push itself
 * stays along the body's forward axis.
 */
#include "vehicles/CarMainController.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "packages/touch/TouchControls.h"
#include "engine/math/Mathf.h"

namespace game {

using engine::Mathf;

void SimplePushController::Start() {
  rb = GetComponent<engine::Rigidbody>();
  if (auto* body = rb.get()) body->SetCenterOfMass({0, -0.5f, 0});
}

void SimplePushController::FixedUpdate() {
  const engine::Vector2 s = Stick();
  // The vector carries the vertical axis in x and the horizontal in y, the order in which both
  // Stick versions fill it.
  const float v = s.x, h = s.y;
  if (auto* body = rb.get()) body->AddRelativeForce({0, 0, torque * v});
  Read(v);
  if (FL && FR) {
    const engine::Quaternion turn = engine::Quaternion::Euler(0, h * maxAngle, 0);
    FL->SetLocalRotation(turn);
    FR->SetLocalRotation(turn);
  }
}

engine::Vector2 CarMainController::Stick() const {
  using packages::touch::TouchControls;
  return {TouchControls::GetAxis("Vertical"), TouchControls::GetAxis("Horizontal")};
}

// Forward stick clamps to zero, so a reading of 0.7 gives no brake and -0.4 gives 0.4.
void CarMainController::Read(float v) { BrakeInput = -Mathf::Clamp(v, -1.0f, 0.0f); }

engine::Vector2 Controller::Stick() const {
  return {engine::Input::GetAxis("Vertical"), engine::Input::GetAxis("Horizontal")};
}

}  // namespace game
