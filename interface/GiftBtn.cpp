/*
 * Opens the gift panel and stores the day on the first launch only, then shows or hides the button
 * by the claimed flag on every start.
 */
#include "interface/GiftBtn.h"

#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/storage/SaveStore.h"

namespace game {

namespace {
[[maybe_unused]] const bool kReset = engine::ResetWithEngine(GiftBtn::DayOfYear);
}  // namespace

int GiftBtn::Today() {
  if (DayOfYear) return DayOfYear();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_yday counts from 0, so 1 January gives 1.
  return local.tm_yday + 1;
}

void GiftBtn::Start() {
  if (engine::Prefs::GetInt(KeyFirstLoad, 0) == 0) {
    if (engine::GameObject* panel = GiftPanel.get()) panel->SetActive(true);
    // Nextdayreward compares this stored day with Today() and refuses a claim while they are
    // equal.
    engine::Prefs::SetInt(KeyFirstDay, Today());
    engine::Prefs::SetInt(KeyFirstLoad, 1);
  }
  gameObject()->SetActive(engine::Prefs::GetInt(KeyClaimed, 0) != 1);
}

}  // namespace game
