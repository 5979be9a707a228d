#include "content/CharacterLinks.h"

#include <optional>

#include "characters/ActionLinks.h"
#include "characters/CharacterHealth.h"
#include "characters/CharacterStatus.h"
#include "characters/ChatHP_UI.h"
#include "characters/Die.h"
#include "characters/DriveOrmVehicle.h"
#include "characters/GenericAction.h"
#include "characters/Sit.h"
#include "core/SystemManager.h"
#include "vehicles/CarManager.h"
#include "visibility/IsRendered.h"

namespace content {

void ConnectCharacterLinks() {
  // A record is seen while its body mesh is.
  game::CharacterStatus::Links::IsBodyRendered = [](const game::CharacterStatus& s) {
    const game::IsRendered* r = s.m_IsRendered.get();
    return r && r->isRendered;
  };
  game::ConnectActionLinks();
  // A hurt character stands up from its seat.
  game::CharacterHealth::Links::StandUp = [](engine::GameObject* body) {
    if (auto* sit = body ? body->GetComponent<game::Sit>() : nullptr; sit && sit->IsActive()) sit->StopAbility(true);
  };
  game::Die::Links::HasVisibility = [](const game::CharacterStatus& s) { return s.m_IsRendered.get() != nullptr; };
  // A speaker is on screen while the visibility state among its body's children says so.
  game::ChatHP_UI::SpeakerRendered = [](engine::GameObject* speaker) -> std::optional<bool> {
    const game::IsRendered* r = speaker ? speaker->GetComponentInChildren<game::IsRendered>(true) : nullptr;
    if (!r) return std::nullopt;
    return r->isRendered;
  };
  game::CarManager::DriverColliderOFF = [](engine::GameObject* body) {
    if (auto* drive = body ? body->GetComponent<game::DriveOrmVehicle>() : nullptr) drive->ColliderOFF();
  };
  // A new day rests the bodies' desk actions.
  game::SystemManager::ResetTired = [](engine::GameObject* body) {
    if (auto* action = body ? body->GetComponent<game::GenericAction>() : nullptr) action->ResetTired();
  };
}

}  // namespace content
