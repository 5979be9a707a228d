#pragma once
// Marks a café seat: Sit reads it, and a seated player's seat event opens the
// table's food spot instead of firing the seat's own event.
#include "engine/core/Component.h"

namespace game {

class CafeOrder : public engine::Behaviour {};

}  // namespace game
