// race/track.json, as the game reads it; a track it accepts must be one the
// race scene can build.
#include <cmath>
#include <cstdlib>

#include "content/RaceTrack.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  try {
    const auto t = content::RaceTrack::Parse(fuzz::Text(data, size), "race/track.json");
    if (t.controlPoints.size() < 4 || t.carTypes.size() < 5 || t.spawnPoints.empty() || t.countdown.empty())
      std::abort();
    if (!(t.radius > 0) || !(t.roadWidth > 0) || !std::isfinite(t.delay)) std::abort();
  } catch (const content::RaceTrackError&) {
  }
  return 0;
}
