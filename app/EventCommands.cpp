/*
 * Collects the state of the timed event managers and counts character bodies, then prints the
 * result as one line. EventsLine returns null without a town, which the command turns into a
 * failure.
 */
#include "app/EventCommands.h"

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "places/EventNotice.h"
#include "places/TimedEventManager.h"

namespace app {

nlohmann::json EventsLine() {
  if (!game::SystemManager::Instance) return nullptr;
  nlohmann::json active = nlohmann::json::array(), cleared = nlohmann::json::array();
  for (const game::TimedEventManager* m : game::TimedEventManager::All()) {
    // The two tests are independent: one manager can appear in both lists or in neither.
    if (m->Active()) active.push_back(m->EventName());
    if (m->Cleared()) cleared.push_back(m->EventName());
  }
  int bodies = 0;
  // Adds 1 for each body not already being destroyed, so one on its way out is not counted. This
  // covers every character found, not only those made by events.
  for (const game::CharacterStatus* st : engine::FindObjectsOfType<game::CharacterStatus>(true))
    bodies += !st->gameObject()->isDestroying();
  return {{"active", active},
          {"cleared", cleared},
          {"notices", game::eventnotice::Given()},
          {"spawned", game::TimedEventManager::SpawnedCountAll()},
          {"bodies", bodies}};
}

void RegisterEventCommands() {
  RegisterCommand("events", {0, 0, [](Runner& r, const ScriptLine& l) {
                               const nlohmann::json j = EventsLine();
                               if (j.is_null()) return ScriptFail(l, "there is no town");
                               r.Print(JsonLine(j));
                             }});
}

}  // namespace app
