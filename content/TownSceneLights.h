#pragma once
// The town's lamps and the shop interiors' switched pieces, handed to the town
// manager: street lamps along every sidewalk of the layout (alternately dusk
// and midnight lamps), the park's wheel lights, the convenience store's clerk,
// moth group and hot-pot steam, the sushi shop's interior, sushi set and chef,
// and the interior volumes.
#include "content/TownLayout.h"

namespace game {
class SystemManager;
}

namespace content {

// Spacing of the street lamps along a sidewalk, in metres.
constexpr float kLampSpacing = 20.0f;

void ConnectTownLights(const TownLayout& layout, game::SystemManager* sm);

// The layout's area, gym-door and store volumes report to the town manager; the
// main camera gets the small trigger body the area volumes see.
void ConnectTownAreaTriggers(const TownLayout& layout);

}  // namespace content
