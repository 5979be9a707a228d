#pragma once
// The press command: a finger on a button of the current screen.
namespace app {

void RegisterPressCommands();

}  // namespace app
