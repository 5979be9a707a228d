// shops/shops.json, as the game reads it against the shipped catalogue; a list
// it accepts has only catalogue goods, unique counters and menus that fit.
#include <cstdlib>
#include <set>

#include "places/ItemCatalogue.h"
#include "places/ShopList.h"
#include "places/ShoppingSentakuManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const game::ItemCatalogue& catalogue = game::ItemCatalogue::Shipped();
  try {
    const auto l = game::ShopList::Parse(fuzz::Text(data, size), "shops/shops.json", catalogue);
    std::set<std::string> counters;
    auto check = [&](const game::ShopRecord& s) {
      if (s.place.empty() || s.goods.empty() || s.goods.size() > static_cast<size_t>(game::ShoppingSentakuManager::MaxOptions)) std::abort();
      for (const game::ShopGood& g : s.goods)
        if (!catalogue.Find(g.item) || g.price < -1) std::abort();
    };
    for (const game::ShopRecord& s : l.shops) {
      check(s);
      if (!counters.insert(s.place).second) std::abort();
    }
    check(l.cafe);
  } catch (const game::ShopListError&) {
  }
  return 0;
}
