#include "packages/controller/CameraHandler.h"

#include "packages/controller/CameraController.h"
#include "packages/controller/PlayerInput.h"
#include "packages/touch/TouchControls.h"

namespace packages::controller {
namespace {

// With on-screen controls the look pad or stick is the only look input, as on the
// phone: a drag anywhere else (over a menu, or with the controls hidden) turns nothing.
float Look(const std::string& axis) {
  if (touch::TouchControls::Any()) return touch::TouchControls::GetAxis(axis);
  return PlayerInput::ReadAxis(axis);
}

}  // namespace

void CameraHandler::Update() {
  auto* controller = GetComponent<CameraController>();
  if (!controller || !controller->isActiveAndEnabled()) return;
  const float x = Look(m_LookXInputName);
  const float y = Look(m_LookYInputName);
  if (x == 0.0f && y == 0.0f) return;
  // Screen up is a negative pitch (pitch looks down).
  controller->Rotate(x * CameraSpeedX, (m_InvertY ? y : -y) * CameraSpeedY);
}

}  // namespace packages::controller
