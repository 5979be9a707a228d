#pragma once
// What makes a town character body fight and fall: its ragdoll builder with the
// template for its sex, the hit reaction, death and the respawner.
#include "engine/core/Component.h"

namespace content {

// Seconds a dead townsperson lies before its respawner brings it back.
constexpr float kTownRespawnDelay = 180.0f;

void AddFightingParts(engine::GameObject* body, int sex);

// Connects the status record's invulnerability to the body's health, the kick
// state's exit handler, and the follow camera's character to the town manager.
void ConnectFightingLinks();

}  // namespace content
