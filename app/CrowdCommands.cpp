/*
 * Builds one JSON line from the crowd manager's member list and prints it for the script. The line
 * can be built without a crowd manager, giving an empty array and cursor 0.
 */
#include "app/CrowdCommands.h"

#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "people/MobPeopleManager.h"

namespace app {

using game::MobPeopleManager;
using game::SystemManager;

nlohmann::json CrowdLine() {
  nlohmann::json members = nlohmann::json::array();
  const MobPeopleManager* crowd = MobPeopleManager::Instance.get();
  if (crowd) {
    for (size_t k = 0; k < crowd->Mobs.size(); ++k) {
      const engine::GameObject* mob = crowd->Mobs[k].get();
      // Empty slots are skipped, so a place in the printed array need not equal the slot index k.
      if (!mob) continue;
      const auto* st = mob->GetComponent<game::CharacterStatus>();
      // mArea runs parallel to Mobs but may be shorter; a member without an entry is reported with
      // area 0. An id of -1 below marks a body without a status.
      const int area = k < crowd->mArea.size() ? crowd->mArea[k] : 0;
      const engine::Vector3 p = mob->transform()->position();
      members.push_back({{"id", st ? st->ID : -1},
                         {"name", mob->name},
                         {"district", SystemManager::PlaceName(static_cast<SystemManager::PlaceID>(area))},
                         {"pos", {p.x, p.y, p.z}},
                         {"shown", mob->activeInHierarchy()}});
    }
  }
  return {{"crowd", members}, {"cursor", crowd ? crowd->i : 0}};
}

void RegisterCrowdCommands() {
  RegisterCommand("crowd", {0, 0, [](Runner& r, const ScriptLine&) { r.Print(CrowdLine().dump()); }});
}

}  // namespace app
