#pragma once

namespace packages::tween {

// How a looping tween starts its next loop.
enum class LoopType {
  Restart,      // jump back to the start value
  Yoyo,         // play backwards, then forwards again
  Incremental,  // continue from the end value by the same change
};

}  // namespace packages::tween
