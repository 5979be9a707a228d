#pragma once

namespace packages::tween {

enum class RotateMode {
  Fast,           // shortest way to the end rotation
  FastBeyond360,  // interpolates the Euler angles, so 0 -> 720 turns twice
};

}  // namespace packages::tween
