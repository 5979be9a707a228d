// items/catalogue.json, as the game reads it; a catalogue it accepts has unique
// names, known kinds and at least one finite, positive-sized part per item.
#include <cmath>
#include <cstdlib>
#include <set>

#include "places/ItemCatalogue.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  try {
    const auto c = game::ItemCatalogue::Parse(fuzz::Text(data, size), "items/catalogue.json");
    std::set<std::string> names;
    for (const game::ItemRecord& r : c.items) {
      if (r.name.empty() || !names.insert(r.name).second || c.Find(r.name) != &r) std::abort();
      if (!game::ItemTypeName(r.type) || r.model.empty() || r.value < 0 || r.amount < 0 || r.recovery < 0)
        std::abort();
      for (const game::ItemPart& p : r.model)
        if (!(p.size.x > 0 && p.size.y > 0 && p.size.z > 0) || !std::isfinite(p.at.x + p.at.y + p.at.z)) std::abort();
    }
  } catch (const game::ItemCatalogueError&) {
  }
  return 0;
}
