#pragma once
// The talk menu's canvas (nine command buttons) and the choice manager of the town.
namespace engine {
class GameObject;
}

namespace content {

// Puts the talk menu on `canvas` and makes the town's choice manager.
void BuildTalkMenu(engine::GameObject* canvas);

}  // namespace content
