#pragma once
// The town crowd and the characters and objects placed in the town with their
// start components, from the layout's crowd, figure and mover entries; the
// placeholder pool; the large speech panel.
namespace game {
class SystemManager;
}

namespace content {

struct TownLayout;

// After the people of the roster (their body templates are registered then).
void BuildTownCrowd(const TownLayout& layout, game::SystemManager* sm);

// The large speech panel with its Next button.
void BuildLongSpeechPanel();

}  // namespace content
