#pragma once
#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, as seen during the current frame.
// Positions are screen pixels with the origin at the bottom left, y up.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
  Vector2 rawPosition;    // where the finger first touched
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

}  // namespace engine
