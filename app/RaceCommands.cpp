/*
 * Lets a script start a race and read how it stands. `race_setup` checks its four numbers, puts
 * them on a settings object and loads the race scene; `race` looks up the race manager in the
 * current scene and prints its state as one JSON line. `race` fails its script line where the
 * scene holds no race manager, so a script loads a race before asking for the standings.
 */
#include "app/RaceCommands.h"

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"
#include "vehicles/AgentPathCreator.h"
#include "vehicles/AgentRaceManager.h"
#include "vehicles/AgentRaceStarter.h"

namespace app {

namespace {

using game::AgentRaceManager;

// The countdown text showing now, or null.
nlohmann::json CountdownShown(const game::AgentRaceStarter* starter) {
  if (!starter) return nullptr;
  // The first enabled element decides: a Text gives its string, another graphic the name of its
  // object. Empty handles and disabled elements are passed over.
  for (const auto& h : starter->startCountElements) {
    const engine::Graphic* g = h.get();
    if (!g || !g->enabled()) continue;
    if (const auto* t = dynamic_cast<const engine::Text*>(g)) return t->text;
    return g->gameObject()->name;
  }
  return nullptr;
}

// race: one line with every racer's name, lap, progress and place, in
// standings order, and the winner once one has finished.
void Race(Runner& r, const ScriptLine& l) {
  AgentRaceManager* race = engine::FindObjectOfType<AgentRaceManager>();
  if (!race) return ScriptFail(l, "no race in this scene");
  const auto* path = race->GetComponent<game::AgentPathCreator>();
  nlohmann::json j;
  j["started"] = path && path->isStarted;
  j["laps"] = race->HowManyLaps();
  j["countdown"] = CountdownShown(race->GetComponent<game::AgentRaceStarter>());
  nlohmann::json racers = nlohmann::json::array();
  // The standings end at the first place for which InPlace gives null. Places count from 0 here
  // and from 1 in the output, so the record at index 2 prints as place 3.
  for (int place = 0; race->InPlace(place); ++place) {
    const AgentRaceManager::AgentsInRaceInfos& rec = *race->InPlace(place);
    nlohmann::json one;
    one["name"] = rec.agentsName;
    one["id"] = rec.agentID;
    one["lap"] = rec.agentsLapNumber;
    one["progress"] = rec.StandingProgress();
    one["place"] = place + 1;
    one["finished"] = rec.finished;
    one["human"] = race->humanInRace && rec.agentID == race->humanID;
    // A record without a live controller still prints, but lacks "pos", "speed_kmh" and "upright";
    // a reader of the line must treat these keys as optional.
    if (const game::AgentController* agent = rec.myAgentController.get()) {
      const engine::Vector3 p = agent->transform()->position();
      one["pos"] = {p.x, p.y, p.z};
      if (const auto* driver = agent->GetComponent<game::AICarDriver>()) one["speed_kmh"] = driver->GetCurrentSpeed();
      // The y of a unit up vector is the cosine of the tilt, so 0.7 allows about 45 degrees; a car
      // on its side gives 0 and is not upright.
      one["upright"] = agent->transform()->up().y > 0.7f;
    }
    racers.push_back(one);
  }
  j["racers"] = racers;
  const std::string winner = race->Winner();
  j["winner"] = winner.empty() ? nlohmann::json(nullptr) : nlohmann::json(winner);
  j["concluded"] = race->isRaceConcluded;
  r.Print(j.dump());
}

// race_setup AI_TYPE AI_COUNT PLAYER_TYPE LAPS: the settings a race menu would
// carry into the race scene, then the scene.
void RaceSetup(Runner&, const ScriptLine& l) {
  int values[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i)
    if (!ParseInt(l.args[static_cast<size_t>(i)], values[i]))
      return ScriptFail(l, "needs four whole numbers AI_TYPE AI_COUNT PLAYER_TYPE LAPS");
  if (values[1] < 0 || values[1] > 32) return ScriptFail(l, "AI_COUNT is 0 to 32");
  if (values[3] < 1 || values[3] > 99) return ScriptFail(l, "LAPS is 1 to 99");
  if (!engine::SceneManager::HasScene("race")) return ScriptFail(l, "no race scene");
  // Created after the last check, so a refused line leaves no settings object behind.
  auto* init = engine::GameObject::Create("RaceSettings")->AddComponent<game::AgentRaceStarterInitiater>();
  // The order differs from the script's: `race_setup 1 5 2 3` passes 1, 2, 3, 5, that is AI type,
  // player type, laps, AI count.
  init->AssignVars(values[0], values[2], values[3], values[1], false, false);
  engine::SceneManager::LoadSceneNow("race");
}

}  // namespace

void RegisterRaceCommands() {
  RegisterCommand("race", {0, 0, Race});
  RegisterCommand("race_setup", {4, 4, RaceSetup});
}

}  // namespace app
