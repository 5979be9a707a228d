#pragma once
// The player's input for a body: the on-screen sticks and buttons first, then
// keys and mouse. The controller and inventory handlers of the body read it.
// Switched off (or while gameplay input is not allowed) it reads nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Fresh.h"
#include "packages/controller/EventHandler.h"

namespace packages::controller {

class PlayerInput : public engine::Behaviour {
 public:
  void Awake() override;
  void OnDestroy() override;

  float GetAxis(const std::string& name) const;
  bool GetButton(const std::string& name) const;
  bool GetButtonDown(const std::string& name) const;
  bool GetButtonUp(const std::string& name) const;
  bool reading() const { return isActiveAndEnabled() && m_AllowGameplayInput; }

  // The same without a component: what the devices say now.
  static float ReadAxis(const std::string& name);
  static bool ReadButton(const std::string& name);
  static bool ReadButtonDown(const std::string& name);
  static bool ReadButtonUp(const std::string& name);

 private:
  bool m_AllowGameplayInput = true;
  engine::detail::Fresh<EventHandler::Token> m_AllowToken;
};

}  // namespace packages::controller
