#pragma once
// On café seats: a seated player's seat event opens the table's food spot
// instead of firing the seat's own event.
#include "engine/Engine.h"

namespace game {

class CafeOrder : public engine::Behaviour {};

}  // namespace game
