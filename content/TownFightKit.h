#pragma once
// What a townsperson's body fights with, and the volumes around a body that
// sense the player close by and coming near.
#include "engine/core/GameObject.h"

namespace packages::controller {
class ItemType;
}

namespace content {

// Radii of the volumes that sense the player close by and coming near.
constexpr float kSenseCloseRadius = 0.6f;
constexpr float kSenseNearRadius = 3.0f;

// The town's fist item type (lives for the program).
packages::controller::ItemType* TownFistType();

// A fist: the reach of a swing in front of the chest.
void AddTownFightKit(engine::GameObject* body);
// Moving volumes cost a physics pair with every body they pass, so only the
// town's officers carry them; the crowd is sensed by its own capsules.
void AddSenseVolumes(engine::GameObject* body);

}  // namespace content
