#pragma once
// Clips the UI below it to its own rectangle, for drawing and for pointer hits
// (a scrolled list's hidden rows cannot be tapped).
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Behaviour {};

}  // namespace engine
