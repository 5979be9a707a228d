#pragma once
// The start-up hook: before the first scene, the managers that live for the
// whole run are made from their resource templates and kept across scenes.
#include <array>

namespace game {

struct RuntimeInitializer {
  // Where the rewarded-video network's utility object is registered.
  static constexpr const char* VideoUtilityPath = "Ads/RewardedVideoUtil";
  // The object name the advertising manager looks the utility up by.
  static constexpr const char* VideoUtilityName = "RewardedVideoUtil";

  // The templates, in the order they are made: later managers may look up
  // earlier ones when they wake.
  static constexpr std::array<const char*, 8> ManagerTemplates = {
      VideoUtilityPath, "Ads/AdsManager", "Ads/AdmobManager", "SoundManager", "CharaMakeTPCManager",
      "Localize",       "LoadGameManager", "SettingManager"};

  // Called once per run by the runner, before it loads the first scene.
  static void InitializeBeforeSceneLoad();
};

}  // namespace game
