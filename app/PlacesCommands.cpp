#include "app/PlacesCommands.h"

#include "app/Runner.h"
#include "content/TownLayout.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"

namespace app {

nlohmann::json PlacesLine() {
  const content::TownLayout* town = content::CurrentTownLayout();
  if (!town || !game::SystemManager::Instance) return nullptr;
  nlohmann::json areas = nlohmann::json::array();
  for (const auto& a : town->areas) areas.push_back(a.name);
  int warps = 0;
  for (const auto& p : town->points) warps += p.kind == "warp";
  return {{"areas", areas},
          {"seats", town->seats.size()},
          {"beds", town->beds.size()},
          {"doors", town->doors.size()},
          {"waypoints", town->waypoints.size()},
          {"warps", warps}};
}

void RegisterPlacesCommands() {
  RegisterCommand("places", {0, 0, [](Runner& r, const ScriptLine& l) {
                               nlohmann::json line = PlacesLine();
                               if (line.is_null()) return ScriptFail(l, "there is no town");
                               r.Print(line.dump());
                             }});
}

}  // namespace app
