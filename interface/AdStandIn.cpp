/*
 * Keeps one shared list of ad calls as text and plays the network's part when a watched video is
 * to be reported. The report goes by message to the bridge object and enters the list only once
 * that object has taken it.
 */
#include "interface/AdStandIn.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "interface/TavrinSdk.h"

namespace game {

namespace {
std::vector<std::string> calls;
[[maybe_unused]] const bool kReset = engine::ResetWithEngine(calls);
}  // namespace

std::vector<std::string>& AdStandIn::Calls() { return calls; }

void AdStandIn::Record(const std::string& call) {
  // A long headless run reloads every minute: keep the recent part only.
  if (calls.size() >= 4096) calls.erase(calls.begin(), calls.begin() + 2048);
  // At 4096 entries the oldest 2048 go first, so this push leaves 2049.
  calls.push_back(call);
}

int AdStandIn::Count(const std::string& call) {
  // Counts whole-string matches among the calls still kept; trimmed ones no longer count.
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

AdStandIn::Report AdStandIn::ReportWatchedVideo() {
  // Checked before the bridge is looked up, so an unrequested report sends no message.
  if (!TavrinSdk::VideoRequested()) {
    engine::Debug::Log("AdStandIn: no rewarded video was asked for; no report sent");
    return Report::NoRequest;
  }
  engine::GameObject* bridge = engine::GameObject::Find(TavrinSdk::ObjectName);
  if (!bridge || !bridge->SendMessage("WatchVideoSuccess")) {
    engine::Debug::LogWarning("AdStandIn: no TavrinSdk object takes the report");
    return Report::NoBridge;
  }
  Record("WatchVideoSuccess");
  return Report::Granted;
}

const char* AdStandIn::ReportName(Report r) {
  switch (r) {
    case Report::Granted: return "reported";
    case Report::NoRequest: return "no_request";
    case Report::NoBridge: return "no_bridge";
  }
  return "";
}

}  // namespace game
