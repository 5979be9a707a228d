#pragma once
// What the player is doing with keys, mouse, fingers and the device's tilt,
// as seen during the current frame. Fed by InputFeed (front end, tests, headless script);
// presses and releases show for exactly one frame: the frame after they were fed. The
// one-frame state (downs, ups, deltas, typed text, ended touches) rolls at the end of each
// frame, so read it during the frame (Update and the like), not between frames.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace engine {

struct Input {
  // Keys, by code or by name ("space", "left shift", "a"). An unknown name logs once and reads false.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(const std::string& name);
  static bool GetKeyDown(const std::string& name);
  static bool GetKeyUp(const std::string& name);
  static bool anyKey();
  static bool anyKeyDown();
  // Characters typed since the previous frame ('\b' for backspace, '\n' for return), UTF-8.
  static const std::string& inputString();

  // Mouse: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static Vector2 mouseDelta();
  static Vector2 mouseScrollDelta();
  static bool mousePresent();

  // Fingers. GetTouch out of range logs and returns an empty touch.
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool touchSupported();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool v);
  // The first finger also drives the mouse position and left button, as on a phone.
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool v);

  // Device tilt in g (x right, y up, z out of the screen).
  static Vector3 acceleration();

  // Axes: "Horizontal" and "Vertical" from the arrow and WASD keys (GetAxis eases toward the
  // keys, GetAxisRaw jumps), "Mouse X", "Mouse Y" and "Mouse ScrollWheel" from the pointer.
  // Each is multiplied by its scale (1, or 0.1 for the pointer axes); a value given through
  // InputFeed::SetAxis replaces the axis as given until ClearAxis. Unknown names log once and read 0.
  static float GetAxis(const std::string& name);
  static float GetAxisRaw(const std::string& name);
  static void SetAxisScale(const std::string& name, float scale);
  static float GetAxisScale(const std::string& name);

  // Virtual buttons: "Jump" (space), "Fire1" (left ctrl, left mouse), "Fire2" (left alt, right mouse),
  // "Fire3" (left shift, middle mouse), "Submit" (return, keypad enter), "Cancel" (escape).
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);

  static void ResetInputAxes();
};

}  // namespace engine
