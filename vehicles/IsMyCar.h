#pragma once
// Marks one of the player's own cars: a wreck of it is never hidden.
#include "engine/core/GameObject.h"

namespace game {

class IsMyCar : public engine::Behaviour {};

}  // namespace game
