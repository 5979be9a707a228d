#pragma once
// The town's map view: the overhead camera with the marks of the player, its
// fighters and its lovers, and the map's frame with its close button; and the
// screenshot sharer behind the HUD's Camera button.
namespace game {
class SystemManager;
}

namespace content {

// Made before the main camera: while the map is open its camera is the one drawn.
void BuildTownMapView(game::SystemManager* sm);

}  // namespace content
