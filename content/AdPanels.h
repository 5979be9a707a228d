#pragma once
// The rewarded-video panels: the town's character unlock and revival, the
// title's start-of-game video and next-day gift.
namespace engine {
class GameObject;
}
namespace game {
class ButtonSetting;
}

namespace content {

void BuildTownAdPanels();
// The title's watch-a-video panel, the first-start look-control chooser and the
// next-day gift; `buttons` is the title's button handler.
void BuildTitleAdPanels(engine::GameObject* canvas, game::ButtonSetting* buttons);

}  // namespace content
