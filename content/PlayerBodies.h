#pragma once
// The player bodies of the town: the two placeholders standing in for the
// made bodies, and the playable models as complete characters.
#include "engine/core/Component.h"

namespace game {
class SystemManager;
}

namespace content {

// Registers the playable twin of every maker clothing body ("CharaPlayerBoy/...",
// "CharaPlayerGirl/...") as a complete character: the model with the body,
// controller, abilities, health, status and input of a town body.
void RegisterPlayerBodies();

// Makes the town's two player bodies placeholders for the made ones (0 the
// boy, 1 the girl): each gets its swap component and the jet pack it hands
// over, and the town manager its blob shadow.
void MakePlayerPlaceholders(game::SystemManager* sm, engine::GameObject* boy, engine::GameObject* girl);

}  // namespace content
