#pragma once
// The played character's health bar over its head, on the characters' canvas.
#include "engine/core/Component.h"

namespace content {

inline constexpr const char* kPlayerHealthBar = "PlayerHealthBar";

// Adds the bar to `canvas`; it follows whichever body the camera follows.
void AddPlayerHealthBar(engine::GameObject* canvas);

}  // namespace content
