#pragma once
// The simple car's user steering; switched by the drive ability.
#include "engine/core/Component.h"

namespace game {

class CarUserControl : public engine::Behaviour {};

}  // namespace game
