// items/pickups.json against the shipped catalogue, as the game reads it; a
// list it accepts names only catalogue items, bags only among the bags.
#include <cmath>
#include <cstdlib>

#include "places/ItemCatalogue.h"
#include "places/PickupList.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const game::ItemCatalogue& catalogue = game::ItemCatalogue::Shipped();
  try {
    const auto l = game::PickupList::Parse(fuzz::Text(data, size), "items/pickups.json", catalogue);
    for (const auto& r : l.items) {
      const game::ItemRecord* item = catalogue.Find(r.item);
      if (!item || item->type == game::ItemSub::Type::Kaban || !std::isfinite(r.at.x + r.at.y + r.at.z)) std::abort();
    }
    for (const auto& m : l.moneys)
      if (m.amount < 1 || (m.hidden && !(m.hidden->size.x > 0 && m.hidden->size.y > 0 && m.hidden->size.z > 0)))
        std::abort();
    for (const auto& b : l.bags)
      if (!catalogue.Find(b.item) || catalogue.Find(b.item)->type != game::ItemSub::Type::Kaban) std::abort();
  } catch (const game::PickupListError&) {
  }
  return 0;
}
