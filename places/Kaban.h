#pragma once
// Marks the school bag among a character's children.
#include "engine/core/Component.h"

namespace game {

class Kaban : public engine::Behaviour {};

}  // namespace game
