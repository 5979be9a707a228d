#include "content/CharacterLinks.h"

#include "characters/ActionLinks.h"
#include "characters/CharacterStatus.h"
#include "characters/GenericAction.h"
#include "core/SystemManager.h"
#include "visibility/IsRendered.h"

namespace content {

void ConnectCharacterLinks() {
  // A record is seen while its body mesh is.
  game::CharacterStatus::Links::IsBodyRendered = [](const game::CharacterStatus& s) {
    const game::IsRendered* r = s.m_IsRendered.get();
    return r && r->isRendered;
  };
  game::ConnectActionLinks();
  // A new day rests the bodies' desk actions.
  game::SystemManager::ResetTired = [](engine::GameObject* body) {
    if (auto* action = body ? body->GetComponent<game::GenericAction>() : nullptr) action->ResetTired();
  };
}

}  // namespace content
