// town/rides.json, as the game reads it against the shipped town; a table it
// accepts names only the town's routes, seats and points, with finite numbers.
#include <cmath>
#include <cstdlib>

#include "content/TownLayout.h"
#include "content/TownRides.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const content::TownLayout layout = [] {
    content::TownLayout l;
    content::TownLayout::Load("town/layout", l);
    return l;
  }();
  try {
    const auto t = content::RideTable::Parse(fuzz::Text(data, size), "town/rides.json", &layout);
    if (!layout.FindChain(t.coaster.route) || !(t.coaster.speed > 0) || !std::isfinite(t.show.health)) std::abort();
    for (const auto& c : t.cheers)
      if (!layout.FindPoint(c.at) || c.number < 0) std::abort();
    for (const auto& s : t.switches)
      if (!layout.FindPoint(s.at)) std::abort();
  } catch (const content::RideTableError&) {
  }
  return 0;
}
