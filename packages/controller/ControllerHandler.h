#pragma once
// Feeds the player's input to the body's character controller: the move stick
// or keys as the input vector (relative to the follow camera's view), and the
// ability buttons by each ability's input name and start and stop types.
// "OnAllowGameplayInput" (bool) on the body, or switching this off, stills it.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Quaternion.h"
#include "packages/controller/EventHandler.h"

namespace packages::controller {

class CameraController;
class RigidbodyCharacterController;

class ControllerHandler : public engine::Behaviour {
 public:
  static constexpr int ExecutionOrder = -10;  // input before the bodies act on it

  std::string m_HorizontalInputName = "Horizontal";
  std::string m_VerticalInputName = "Vertical";
  // Two presses within this many seconds make a double press.
  float m_DoublePressTime = 0.3f;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  bool allowGameplayInput() const { return m_AllowGameplayInput; }

 private:
  float Axis(const std::string& name) const;
  bool ButtonDown(const std::string& name) const;
  bool ButtonUp(const std::string& name) const;
  engine::Quaternion LookRotation() const;
  // The active follow camera of this body, or null.
  CameraController* FollowCamera() const;
  void StopInput();
  void UpdateAbilityInput(RigidbodyCharacterController* controller);

  bool m_AllowGameplayInput = true;
  std::map<std::string, float> m_LastPress;
  // The follow camera last found; the scene is searched again only when it stops following this body.
  mutable engine::Handle<CameraController> m_Camera;
  engine::detail::Fresh<EventHandler::Token> m_AllowToken;
};

}  // namespace packages::controller
