#pragma once
// Which desktop key presses which on-screen control. The HUD's buttons are
// found by the names the game gives them ("CF2_ButtonJump") or their control
// names ("Jump"); each shows its key on it.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace app {

struct KeyBinding {
  engine::KeyCode key = engine::KeyCode::None;
  std::string label;                  // drawn on the button
  std::vector<std::string> controls;  // the first one shown is pressed
  // Keys that also steer (the pedals on W and S) press only a control that is shown.
  bool onlyWhenShown = false;
};

// Game pad buttons, by SDL's game controller button number.
struct PadBinding {
  int button = 0;
  std::vector<std::string> controls;
  engine::KeyCode key = engine::KeyCode::None;  // also fed as this key
};

struct KeyBindings {
  static const std::vector<KeyBinding>& Keys();
  static const std::vector<PadBinding>& Pad();
  // The key label of a control or object name; null when no key presses it.
  static const std::string* LabelFor(const std::string& name);
  // Stick and look controls, looked for in this order.
  static const std::vector<std::string>& MoveSticks();
  static const std::vector<std::string>& LookControls();
};

}  // namespace app
