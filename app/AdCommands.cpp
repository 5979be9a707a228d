#include "app/AdCommands.h"

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "interface/AdStandIn.h"

namespace app {

namespace {

// The stand-in network reports a watched rewarded video, as a network would
// only after the game asked for one; without a request nothing is sent.
void AdReward(Runner& r, const ScriptLine&) {
  const game::AdStandIn::Report report = game::AdStandIn::ReportWatchedVideo();
  nlohmann::json j;
  j["ad_reward"] = game::AdStandIn::ReportName(report);
  j["granted"] = report == game::AdStandIn::Report::Granted;
  r.Print(JsonLine(j));
  r.RunFrames(1);
}

}  // namespace

void RegisterAdCommands() { RegisterCommand("ad_reward", {0, 0, AdReward}); }

}  // namespace app
