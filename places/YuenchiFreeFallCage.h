#pragma once
// On the free-fall ride's seat: the seated player gets the behind camera
// without roll.
#include "engine/Engine.h"

namespace game {

class YuenchiFreeFallCage : public engine::Behaviour {};

}  // namespace game
