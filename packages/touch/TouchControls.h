#pragma once
// The on-screen controls, asked by name. Queries of a hidden or disabled control read
// false or zero (except GetButtonUp, which still shows the release that hiding caused);
// a name no control has logs once and reads false or zero. The window front
// end presses controls through the UI pointer events; the headless script and tests use
// Press, Release, Tap, Hold and SetStick.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace packages::touch {

class TouchButton;
class TouchControl;

struct TouchControls {
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);

  // An axis fed by sticks and pads ("Horizontal", "Mouse X"), times its scale.
  static float GetAxis(const std::string& axisName);
  // One stick's (or pad's) own x (axis 0) or y (axis 1), unscaled.
  static float GetAxis(const std::string& stickName, int axis);
  static engine::Vector2 GetStick(const std::string& name);
  // The look speed: a factor on an axis (1 unless set).
  static void SetAxisScale(const std::string& axisName, float scale);
  static float GetAxisScale(const std::string& axisName);

  // Script and test input. False (logged) for an unknown or hidden control or the wrong kind.
  static bool Press(const std::string& name);
  static bool Release(const std::string& name);
  static bool Tap(const std::string& name);
  static bool Hold(const std::string& name, float seconds);
  static bool SetStick(const std::string& name, float x, float y);

  // Layout.
  static bool SetVisible(const std::string& name, bool visible);
  static bool IsVisible(const std::string& name);
  static void ShowAll();
  static bool SetHome(const std::string& name, const engine::Vector3& anchoredPosition3D);
  static bool ResetToHome(const std::string& name);
  static void ResetAllToHome();

  // While disabled every query reads false or zero.
  static bool enabled();
  static void SetEnabled(bool on);

  // The control of that name (shown ones first), or nullptr without a log line.
  static TouchControl* Find(const std::string& name);
  // Find's control when it is a button, else nullptr, without a log line; and
  // what GetButton, GetButtonDown and GetButtonUp read of a button so found.
  static TouchButton* FindButton(const std::string& name);
  static bool ButtonHeld(const TouchButton* button);
  static bool ButtonDown(const TouchButton* button);
  static bool ButtonUp(const TouchButton* button);
  static std::vector<TouchControl*> All();
  // Whether any control is in the scene (templates do not count).
  static bool Any();
};

}  // namespace packages::touch
