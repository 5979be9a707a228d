#pragma once
// Registers the game's scenes and resource templates with the engine.
namespace content {

void RegisterAll();

// The scene the game starts in.
const char* FirstScene();

}  // namespace content
