#pragma once
// Script commands of the title and the scene flow: press the title's buttons,
// the maker's Start button, and go back to the title from the town.
namespace app {

void RegisterStartupCommands();

}  // namespace app
