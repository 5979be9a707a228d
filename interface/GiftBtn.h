#pragma once
// The title's gift button. At the first launch it shows the gift panel and
// keeps the day; the button stays until the gift is claimed on another day.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class GiftBtn : public engine::Behaviour {
 public:
  static constexpr const char* KeyFirstLoad = "FirstLoad498";
  static constexpr const char* KeyFirstDay = "Firstday8784";
  static constexpr const char* KeyPermit = "PermitGiveReward";
  static constexpr const char* KeyClaimed = "GetNextdayrewarded";

  // Today's day of the year (1..366, the device's local date).
  static int Today();
  // Replaces the device date (tests, scripted runs); unset, the clock is read.
  static inline std::function<int()> DayOfYear;

  // The first-launch gift panel.
  engine::Handle<engine::GameObject> GiftPanel;

  void Start() override;
};

}  // namespace game
