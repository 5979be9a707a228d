#pragma once
// The press command: a finger on a button of the current screen.
#include <string>

namespace app {

class Runner;
struct ScriptLine;

// A finger's tap on the button or on-screen control NAME; a missing, hidden or
// covered one fails the script line.
void PressButton(Runner& r, const ScriptLine& l, const std::string& name);

void RegisterPressCommands();

}  // namespace app
