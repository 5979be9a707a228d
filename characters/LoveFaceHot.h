#pragma once
// Marks the blush object under a character's head, which the NPC brain looks for.
#include "engine/core/Component.h"

namespace game {

class LoveFaceHot : public engine::Behaviour {};

}  // namespace game
