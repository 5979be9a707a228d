#pragma once
// Script commands of the race scene: race and race_setup.
namespace app {

void RegisterRaceCommands();

}  // namespace app
