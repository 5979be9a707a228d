#pragma once
// Shows the aggregator's bottom banner while its panel is shown; removes it when the panel goes.
#include "engine/core/Component.h"

namespace game {

class ShowBannerbottom : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDestroy() override;
};

// Bound to a widget: puts the large native advertisement away and loads a new one.
class LoadBanner : public engine::Behaviour {
 public:
  void CloseBigBanner();
  static void RegisterMethods(engine::MethodTable& m) { m.Add("CloseBigBanner", &LoadBanner::CloseBigBanner); }
};

// Marks the game menu's advertising place; it has no behaviour.
class GameSettingShowAd : public engine::Behaviour {};

}  // namespace game
