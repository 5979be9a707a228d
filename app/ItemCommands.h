#pragma once
// Script commands of the bag: use_item.
namespace app {

void RegisterItemCommands();

}  // namespace app
