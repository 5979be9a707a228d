#pragma once
// The town's raid and haunts: the yakuza office, the waterway's markers and
// skeletons, the night school's skeletons and statues, the store's moths.
namespace game {
class SystemManager;
}

namespace content {

struct TownLayout;

// Places the managers, their bodies and volumes from the layout's markers.
void BuildTownRaidAndHaunts(const TownLayout& layout, game::SystemManager* sm);

}  // namespace content
