#pragma once
// The town's lamps and the shop interiors' switched pieces, handed to the town
// manager: street lamps along every sidewalk of the layout (alternately dusk
// and midnight lamps), the park's wheel lights, the convenience store's clerk,
// moth group and hot-pot steam, the sushi shop's interior, sushi set and chef.
#include "content/TownLayout.h"

namespace game {
class SystemManager;
}

namespace content {

// Spacing of the street lamps along a sidewalk, in metres.
constexpr float kLampSpacing = 20.0f;

void ConnectTownLights(const TownLayout& layout, game::SystemManager* sm);

}  // namespace content
