#pragma once
// Queries of the town's map view and of the screenshot for sharing.
namespace app {

void RegisterMapShareCommands();

}  // namespace app
