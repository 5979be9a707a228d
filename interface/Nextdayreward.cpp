#include "interface/Nextdayreward.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveStore.h"
#include "interface/GiftBtn.h"

namespace game {

bool Nextdayreward::GetRewardBtn() {
  if (engine::Prefs::GetInt(GiftBtn::KeyClaimed, 0) == 1) return false;
  // Day of the year only: a claim on the same day a year later is refused.
  if (GiftBtn::Today() == engine::Prefs::GetInt(GiftBtn::KeyFirstDay, -1)) return false;
  engine::Prefs::SetInt(GiftBtn::KeyPermit, 1);
  engine::Prefs::SetInt(GiftBtn::KeyClaimed, 1);
  engine::Debug::Log("Nextdayreward: gift claimed");
  if (engine::GameObject* b = giftBtn.get()) b->SetActive(false);
  gameObject()->SetActive(false);
  return true;
}

}  // namespace game
