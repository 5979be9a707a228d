/*
 * Declares the scene registration functions; RegisterTitleScene ties "Title" to its builder.
 */
#pragma once
namespace content {

void RegisterTitleScene();
void RegisterTownScene();
void RegisterCharaMakeScene();
void RegisterLaunchScenes();
void RegisterRaceScene();

}  // namespace content
