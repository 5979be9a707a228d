#pragma once
// Writes input for the next frame: the window front end, tests and the headless
// script call these between frames. Positions are screen pixels, origin bottom left, y up.
// A press and release fed before the same frame still show as a press in that frame
// and the release in the next one, so a quick tap is never lost.
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {

struct InputFeed {
  static void SetKey(KeyCode key, bool down);
  // False (with a log line) for an unknown key name.
  static bool SetKey(const std::string& name, bool down);
  static void TypeText(const std::string& utf8);

  static void SetMouse(const Vector2& position);
  static void SetMouseButton(int button, bool down);
  static void AddMouseScroll(const Vector2& delta);

  // False for a finger already down or not down (logged), or for a second finger
  // while multi-touch is off (ignored, as the device would).
  static bool TouchBegin(int fingerId, const Vector2& position);
  static bool TouchMove(int fingerId, const Vector2& position);
  static bool TouchEnd(int fingerId, const Vector2& position);
  static bool TouchEnd(int fingerId);
  static bool TouchCancel(int fingerId);
  // A finger that lands and lifts at one point; returns the finger id used.
  static int Tap(const Vector2& position);

  static void SetAcceleration(const Vector3& g);

  // Overrides an axis with a value (a game pad, the headless script) until ClearAxis.
  static void SetAxis(const std::string& name, float value);
  static void ClearAxis(const std::string& name);

  // Drops every key, button, finger and override (a window losing focus).
  static void ReleaseAll();
};

}  // namespace engine
