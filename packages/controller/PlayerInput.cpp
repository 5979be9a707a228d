/*
 * Answers axis and button queries from the touch controls and the engine's input. The static Read
 * functions do the lookup, and the member functions wrap them with the reading() check, so a
 * blocked body gets zero or false. An event on the game object switches that permission.
 */
#include "packages/controller/PlayerInput.h"

#include "engine/input/Input.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchControls.h"

namespace packages::controller {
namespace {

using packages::touch::TouchControls;

// Only a button shown on screen answers for its name; keys answer otherwise.
packages::touch::TouchButton* ScreenButton(const std::string& name) { return TouchControls::FindButton(name); }

}  // namespace

void PlayerInput::Awake() {
  // The handler captures this, so the token is kept for OnDestroy to unregister it before the
  // component is gone.
  m_AllowToken.value = EventHandler::RegisterEvent<bool>(gameObject(), "OnAllowGameplayInput",
                                                         [this](bool allow) { m_AllowGameplayInput = allow; });
}

void PlayerInput::OnDestroy() { EventHandler::UnregisterEvent(m_AllowToken.value); }

float PlayerInput::ReadAxis(const std::string& name) {
  if (name.empty()) return 0.0f;
  float v = 0.0f;
  if (TouchControls::Any()) v = TouchControls::GetAxis(name);
  // An axis falls through to the devices whenever touch gives exactly zero: a stick at 0.3 wins
  // over a key at 1, a centred stick does not.
  if (v == 0.0f) v = engine::Input::GetAxis(name);
  return v;
}

bool PlayerInput::ReadButton(const std::string& name) {
  if (name.empty()) return false;
  // Unlike an axis, a found screen button settles the answer even when it is not held; the key of
  // the same name is then not asked.
  if (auto* b = ScreenButton(name)) return TouchControls::ButtonHeld(b);
  return engine::Input::GetButton(name);
}

bool PlayerInput::ReadButtonDown(const std::string& name) {
  if (name.empty()) return false;
  if (auto* b = ScreenButton(name)) return TouchControls::ButtonDown(b);
  return engine::Input::GetButtonDown(name);
}

bool PlayerInput::ReadButtonUp(const std::string& name) {
  if (name.empty()) return false;
  if (auto* b = ScreenButton(name)) return TouchControls::ButtonUp(b);
  return engine::Input::GetButtonUp(name);
}

float PlayerInput::GetAxis(const std::string& name) const { return reading() ? ReadAxis(name) : 0.0f; }
bool PlayerInput::GetButton(const std::string& name) const { return reading() && ReadButton(name); }
bool PlayerInput::GetButtonDown(const std::string& name) const { return reading() && ReadButtonDown(name); }
bool PlayerInput::GetButtonUp(const std::string& name) const { return reading() && ReadButtonUp(name); }

}  // namespace packages::controller
