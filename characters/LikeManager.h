#pragma once
// A marker the scene places among the characters; it carries nothing.
#include "engine/core/Component.h"

namespace game {

class LikeManager : public engine::Behaviour {};

}  // namespace game
