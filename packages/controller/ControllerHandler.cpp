#include "packages/controller/ControllerHandler.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "packages/controller/Ability.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

void ControllerHandler::Awake() {
  m_AllowToken.value = EventHandler::RegisterEvent<bool>(gameObject(), "OnAllowGameplayInput", [this](bool allow) {
    m_AllowGameplayInput = allow;
    if (!allow) StopInput();
  });
}

void ControllerHandler::OnDisable() { StopInput(); }

void ControllerHandler::OnDestroy() { EventHandler::UnregisterEvent(m_AllowToken.value); }

float ControllerHandler::Axis(const std::string& name) const {
  if (auto* input = GetComponent<PlayerInput>()) return input->GetAxis(name);
  return PlayerInput::ReadAxis(name);
}

bool ControllerHandler::ButtonDown(const std::string& name) const {
  if (auto* input = GetComponent<PlayerInput>()) return input->GetButtonDown(name);
  return PlayerInput::ReadButtonDown(name);
}

bool ControllerHandler::ButtonUp(const std::string& name) const {
  if (auto* input = GetComponent<PlayerInput>()) return input->GetButtonUp(name);
  return PlayerInput::ReadButtonUp(name);
}

CameraController* ControllerHandler::FollowCamera() const {
  auto follows = [this](const CameraController* cam) {
    return cam && cam->character() == gameObject() && cam->isActiveAndEnabled();
  };
  if (CameraController* cam = m_Camera.get(); follows(cam)) return cam;
  m_Camera = nullptr;
  for (CameraController* cam : CameraController::Awoken())
    if (follows(cam)) {
      m_Camera = cam;
      return cam;
    }
  return nullptr;
}

engine::Quaternion ControllerHandler::LookRotation() const {
  // The stick pushes along the follow camera's view of this body.
  if (CameraController* cam = FollowCamera()) return cam->lookYaw();
  if (engine::Camera* main = engine::Camera::main())
    return engine::Quaternion::Euler(0.0f, main->transform()->rotation().eulerAngles().y, 0.0f);
  return engine::Quaternion::identity();
}

void ControllerHandler::StopInput() {
  if (auto* controller = GetComponent<RigidbodyCharacterController>())
    controller->Move(0.0f, 0.0f, controller->LookRotation());
}

void ControllerHandler::Update() {
  auto* controller = GetComponent<RigidbodyCharacterController>();
  if (!controller || !controller->isActiveAndEnabled() || !m_AllowGameplayInput) return;
  controller->Move(Axis(m_HorizontalInputName), Axis(m_VerticalInputName), LookRotation());
  UpdateAbilityInput(controller);
}

void ControllerHandler::UpdateAbilityInput(RigidbodyCharacterController* controller) {
  const float now = engine::Time::realtimeSinceStartup();
  // Each name is read once per frame: several abilities may share a button.
  std::map<std::string, std::pair<bool, bool>> pressed;  // down, up
  auto read = [&](const std::string& name) -> std::pair<bool, bool>& {
    auto it = pressed.find(name);
    if (it != pressed.end()) return it->second;
    return pressed[name] = {ButtonDown(name), ButtonUp(name)};
  };

  std::vector<Ability*> started;
  const std::vector<Ability*> abilities = controller->m_Abilities;
  for (Ability* a : abilities) {
    if (!a || a->m_InputName.empty() || !a->enabled()) continue;
    auto& [down, up] = read(a->m_InputName);
    if (a->IsActive()) continue;
    bool start = false;
    if (a->m_StartType == AbilityStartType::ButtonDown) {
      start = down;
    } else if (a->m_StartType == AbilityStartType::DoublePress && down) {
      auto last = m_LastPress.find(a->m_InputName);
      start = last != m_LastPress.end() && now - last->second <= m_DoublePressTime;
    }
    if (start && controller->TryStartAbility(a)) started.push_back(a);
  }
  for (Ability* a : abilities) {
    if (!a || a->m_InputName.empty() || !a->IsActive()) continue;
    if (std::find(started.begin(), started.end(), a) != started.end()) continue;
    auto& [down, up] = read(a->m_InputName);
    if ((a->m_StopType == AbilityStopType::ButtonUp && up) || (a->m_StopType == AbilityStopType::ButtonToggle && down))
      controller->TryStopAbility(a);
  }
  for (auto& [name, state] : pressed)
    if (state.first) m_LastPress[name] = now;
}

}  // namespace packages::controller
