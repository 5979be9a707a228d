// items/weapons.json, as the game reads it; a list it accepts holds only
// weapons the save records, with finite numbers.
#include <cmath>
#include <cstdlib>

#include "content/TownWeapons.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  try {
    const auto list = content::TownWeaponList::Parse(fuzz::Text(data, size), "items/weapons.json");
    if (list.weapons.size() > 6) std::abort();
    for (const auto& w : list.weapons)
      if (w.name.empty() || !std::isfinite(w.damage) || !(w.rate > 0) || (w.melee != w.bullet.empty())) std::abort();
  } catch (const content::TownWeaponError&) {
  }
  return 0;
}
