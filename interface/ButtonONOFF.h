#pragma once
// Marks the label of an ON/OFF switch; the settings screen writes the state of
// the switch's group into it when it opens.
#include "engine/core/Component.h"

namespace game {

class ButtonONOFF : public engine::Behaviour {};

}  // namespace game
