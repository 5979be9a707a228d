#pragma once
// The lesson props and the field games: the home-economics room's anglerfish,
// cutlery and eating volume, class 2-2's blackboard writing, the segway
// obstacle course and the giant-ball game, placed at the layout's markers.
#include "content/TownLayout.h"

namespace game {
class SystemManager;
}

namespace content {

void BuildTownLessons(const TownLayout& layout, game::SystemManager* sm);

}  // namespace content
