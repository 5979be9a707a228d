#include "packages/controller/CameraHandler.h"

#include "packages/controller/CameraController.h"
#include "packages/controller/PlayerInput.h"

namespace packages::controller {

void CameraHandler::Update() {
  auto* controller = GetComponent<CameraController>();
  if (!controller || !controller->isActiveAndEnabled()) return;
  const float x = PlayerInput::ReadAxis(m_LookXInputName);
  const float y = PlayerInput::ReadAxis(m_LookYInputName);
  if (x == 0.0f && y == 0.0f) return;
  // Screen up is a negative pitch (pitch looks down).
  controller->Rotate(x * CameraSpeedX, (m_InvertY ? y : -y) * CameraSpeedY);
}

}  // namespace packages::controller
