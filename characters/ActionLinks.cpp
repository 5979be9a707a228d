/*
 * Assigns lambdas to the static Links slots of CharacterStatus and CharacterRespawner. Each one
 * looks its component up when it is called, so a single assignment serves bodies created later
 * too.
 */
#include "characters/ActionLinks.h"

#include "characters/Carry.h"
#include "characters/CharacterRespawner.h"
#include "characters/CharacterStatus.h"
#include "characters/GenericAction.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "characters/Sleep.h"
#include "core/SystemManager.h"

namespace game {

void ConnectActionLinks() {
  using engine::GameObject;
  CharacterStatus::Links::IsSitting = [](GameObject* body) {
    auto* sit = body ? body->GetComponent<Sit>() : nullptr;
    return sit && sit->IsActive();
  };
  // Three answers are possible: nullopt when the body is not seated or its seat does not freeze,
  // otherwise the seat's own flag. A returned false is therefore a real setting, not a missing
  // one.
  CharacterStatus::Links::FreezingSeatKinematic = [](GameObject* body) -> std::optional<bool> {
    auto* sit = body ? body->GetComponent<Sit>() : nullptr;
    SitObject* seat = sit && sit->IsActive() ? sit->m_SitObject.get() : nullptr;
    if (!seat || !seat->Freeze) return std::nullopt;
    return seat->IsKinematicON;
  };
  CharacterStatus::Links::StopGenericAction = [](GameObject* body) {
    if (auto* action = body ? body->GetComponent<GenericAction>() : nullptr) action->StopGenericAction();
  };
  CharacterRespawner::Links::ForgetSeat = [](GameObject* body) {
    if (!body) return;
    if (auto* sit = body->GetComponent<Sit>()) {
      // Stop first, clear second: StopAbility runs while the seat is still set.
      if (sit->IsActive()) sit->StopAbility(true);
      sit->SetSitObject(nullptr);
    }
    if (auto* sleep = body->GetComponent<Sleep>()) {
      if (sleep->IsActive()) sleep->StopAbility(true);
      sleep->SetSleepObject(nullptr);
    }
  };
  CharacterRespawner::Links::StopCarrying = [](GameObject* body) {
    SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
    // The Carry component is looked up on m_Character; `body` is what is being carried.
    GameObject* carrier = sm ? sm->m_Character.get() : nullptr;
    if (auto* carry = carrier ? carrier->GetComponent<Carry>() : nullptr) carry->StopCarrying(body);
  };
}

}  // namespace game
