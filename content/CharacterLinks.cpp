#include "content/CharacterLinks.h"

#include "characters/ActionLinks.h"
#include "characters/CharacterStatus.h"
#include "visibility/IsRendered.h"

namespace content {

void ConnectCharacterLinks() {
  // A record is seen while its body mesh is.
  game::CharacterStatus::Links::IsBodyRendered = [](const game::CharacterStatus& s) {
    const game::IsRendered* r = s.m_IsRendered.get();
    return r && r->isRendered;
  };
  game::ConnectActionLinks();
}

}  // namespace content
