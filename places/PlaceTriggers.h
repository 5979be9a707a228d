#pragma once
// Shared filter of the seat, bed and action volumes: the player's own solid
// collider, not one of its dummy bodies.
#include "engine/core/Component.h"

namespace game::placetriggers {

bool IsPlayerBody(const engine::Collider* other);

}  // namespace game::placetriggers
