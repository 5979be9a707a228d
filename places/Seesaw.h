#pragma once
// The seesaw: a seat object with a seat at each end of a board that turns about
// its middle. The board is the object "sisoita" with the seesaw's torque, so the
// pushes of the body on seat 0 (its pose's animation calls AddTorque) tilt it,
// and each seated body, pinned to its seat point on the board, rides with it.
#include "engine/core/Component.h"

namespace game {

class SitObject;

// Makes `seat` a seesaw whose board, `length` metres long along the object's
// x axis, turns at the height of the seat's sitting point; the seat's volume
// is widened to the board's length. Returns the board.
engine::GameObject* BuildSeesaw(SitObject* seat, float length = 3.6f);

}  // namespace game
