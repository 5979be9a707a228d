#pragma once
// The town's static world built from its layout: ground, areas, streets,
// buildings with floors, walls, rooms and doors, ramps, furniture, seats, beds,
// named points, trigger volumes and the traffic waypoints.
#include <string>

#include "content/TownLayout.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {
class SystemManager;
}

namespace content {

// What the world builder made, for the town manager and the checks.
struct TownWorld {
  engine::GameObject* root = nullptr;
  int walls = 0;
  int doors = 0;
};

// Builds the world under a new "Town" object. The layout must have loaded.
TownWorld BuildTownWorld(const TownLayout& layout);

// Hands the town manager the scene groups it switches (desk sets, homes, the
// gym entrance, the pool light) and the place boxes it tests.
void ConnectTownWorld(const TownLayout& layout, game::SystemManager* sm);

// The wall pieces of one floor of a building after the doors are cut out
// (centre, size), for the builder and its tests.
struct WallPiece {
  engine::Vector3 center, size;
  bool lintel = false;
};
std::vector<WallPiece> FloorWalls(const TownLayout& layout, const TownLayout::Building& b, int floor);

}  // namespace content
