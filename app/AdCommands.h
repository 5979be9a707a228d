#pragma once
// Script commands of the advertising stand-in: ad_reward.
namespace app {

void RegisterAdCommands();

}  // namespace app
