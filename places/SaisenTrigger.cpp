/*
 * Raises the offering flag on the SystemManager when a player with enough money steps up, and
 * lowers it when the player leaves. No money is taken here; the purse is only compared with the
 * price.
 */
#include "places/SaisenTrigger.h"

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/physics/Collider.h"
#include "packages/controller/Inventory.h"

namespace game {

void SaisenTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger() || !other->gameObject()->CompareTag("Player")) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  auto* status = other->gameObject()->GetComponentInParent<CharacterStatus>();
  // Exactly 100 is enough, 99 is not; a refused player also keeps the held item equipped.
  if (!sm || !status || status->Money < Price) return;
  sm->Action_SaisenON = true;
  if (auto* inv = other->gameObject()->GetComponentInParent<packages::controller::Inventory>())
    inv->UnequipCurrentItem();
}

void SaisenTrigger::OnTriggerExit(engine::Collider* other) {
  // Does not look at the purse, so the flag is cleared even if the money was spent meanwhile.
  if (!other || other->isTrigger() || !other->gameObject()->CompareTag("Player")) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  sm->ResetAbilityIndicatorShare();
  sm->Action_SaisenON = false;
}

}  // namespace game
