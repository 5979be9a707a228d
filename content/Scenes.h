#pragma once
namespace content {

void RegisterTitleScene();
void RegisterTownScene();
void RegisterCharaMakeScene();
void RegisterLaunchScenes();

}  // namespace content
