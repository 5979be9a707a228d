#pragma once
// The desktop stand-in for the phone's advertising networks: it records every
// call the game makes to them and has no advertisement ready. A tester can make
// it report a watched rewarded video, which it does only while one was asked for.
#include <string>
#include <vector>

namespace game {

struct AdStandIn {
  // Every call made to a network off the phone, oldest first ("showBanner(1)").
  static std::vector<std::string>& Calls();
  static void Record(const std::string& call);
  static int Count(const std::string& call);

  enum class Report { Granted, NoRequest, NoBridge };
  // Sends the aggregator's "watched" message to the bridge object, as the
  // network would after the video it was asked for.
  static Report ReportWatchedVideo();
  static const char* ReportName(Report r);
};

}  // namespace game
