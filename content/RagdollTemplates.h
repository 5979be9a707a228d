#pragma once
// The town's template ragdolls, built from the character rig.
#include "engine/core/Component.h"

namespace game {
class RagdollManager;
class SystemManager;
}  // namespace game

namespace content {

// One posed rig with the ragdoll parts on its eleven bones (an inactive object).
engine::GameObject* BuildRagdollTemplate(const std::string& name, bool mixamo, float stature);
// The town's RagdollManager with its four templates; the town manager gets the
// model-family ones for the player's bodies.
game::RagdollManager* BuildRagdollTemplates(game::SystemManager* sm);

}  // namespace content
