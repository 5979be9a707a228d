/*
 * Feeds player input to the character controller on the same object: each Update sends the
 * movement axes with a look rotation, then starts and stops abilities by their buttons. Input is
 * read through the object's PlayerInput, or through its static readers when there is none. The
 * "OnAllowGameplayInput" event can halt all this, and a zero move is sent whenever input is halted
 * or the component is disabled.
 */
#include "packages/controller/ControllerHandler.h"

#include <algorithm>
#include <array>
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
    // Update returns early while input is off, so the zero move has to be sent here.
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
  // The cached camera is tested again on each call, as it may since have been disabled or given
  // another character. Failing that, the first match in waking order is taken.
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
  // Passing the controller's own look rotation back stops the movement without asking for a new
  // facing.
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
  // Kept on the stack for the usual few abilities, so a frame allocates nothing.
  struct Read {
    std::string name;
    bool down = false, up = false;
  };
  constexpr size_t kInline = 16;
  const size_t count = controller->m_Abilities.size();
  std::array<Read, kInline> inlineReads;
  std::array<Ability*, kInline> inlineAbilities;
  std::vector<Read> heapReads;
  std::vector<Ability*> heapAbilities;
  Read* reads = inlineReads.data();
  Ability** abilities = inlineAbilities.data();
  if (count > kInline) {
    heapReads.resize(count);
    heapAbilities.resize(count);
    reads = heapReads.data();
    abilities = heapAbilities.data();
  }
  // A copy: starting or stopping an ability may change the list.
  std::copy(controller->m_Abilities.begin(), controller->m_Abilities.end(), abilities);
  // Each ability adds at most one name, so count entries are enough. The array never grows during
  // the passes, which keeps the references returned by read valid.
  size_t names = 0;
  auto read = [&](const std::string& name) -> Read& {
    for (size_t i = 0; i < names; ++i)
      if (reads[i].name == name) return reads[i];
    Read& r = reads[names++];
    r.name = name;
    r.down = ButtonDown(name);
    r.up = ButtonUp(name);
    return r;
  };

  // Abilities started in this frame are left out of the stop pass; otherwise a ButtonToggle
  // ability would be stopped by the very press that started it.
  std::vector<Ability*> started;
  for (size_t i = 0; i < count; ++i) {
    Ability* a = abilities[i];
    if (!a || a->m_InputName.empty() || !a->enabled()) continue;
    const Read& r = read(a->m_InputName);
    if (a->IsActive()) continue;
    bool start = false;
    if (a->m_StartType == AbilityStartType::ButtonDown) {
      start = r.down;
    } else if (a->m_StartType == AbilityStartType::DoublePress && r.down) {
      auto last = m_LastPress.find(a->m_InputName);
      // Compares with an earlier frame's press, in real time that ignores time scaling. With a
      // limit of 0.3, presses at 1.0 and 1.2 start the ability, while presses at 1.0 and 1.5 do
      // not.
      start = last != m_LastPress.end() && now - last->second <= m_DoublePressTime;
    }
    if (start && controller->TryStartAbility(a)) started.push_back(a);
  }
  for (size_t i = 0; i < count; ++i) {
    Ability* a = abilities[i];
    if (!a || a->m_InputName.empty() || !a->IsActive()) continue;
    if (std::find(started.begin(), started.end(), a) != started.end()) continue;
    const Read& r = read(a->m_InputName);
    if ((a->m_StopType == AbilityStopType::ButtonUp && r.up) || (a->m_StopType == AbilityStopType::ButtonToggle && r.down))
      controller->TryStopAbility(a);
  }
  // Press times are stored only after both passes. Stored earlier, a press would find itself as
  // the previous one, and a single press would count as double.
  for (size_t i = 0; i < names; ++i)
    if (reads[i].down) m_LastPress[reads[i].name] = now;
}

}  // namespace packages::controller
