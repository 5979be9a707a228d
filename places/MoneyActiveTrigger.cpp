/*
 * Shows a hidden money object and clears a trophy on the first accepted entry: a car in drive mode
 * with CarOnly, otherwise the player.
 */
#include "places/MoneyActiveTrigger.h"

#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/physics/Collider.h"

namespace game {

void MoneyActiveTrigger::OnTriggerEnter(engine::Collider* other) {
  if (GotFlag || !other) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  if (CarOnly) {
    if (!other->CompareTag("Car") || !sm->DriveModeNow) return;
  } else if (!other->CompareTag("Player")) {
    // Only the player earns the find: a passer-by does not.
    return;
  }
  // Set even when the money object is missing, so later entries stop at the first test.
  GotFlag = true;
  if (engine::GameObject* money = MoneyObj.get()) money->SetActive(true);
  if (TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager"))
    trophies->MissionClear(static_cast<int>(Trophy::ID::CarSchoolRoof));
}

}  // namespace game
