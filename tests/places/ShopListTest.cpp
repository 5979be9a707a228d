// The shops' goods file: what it reads, what it refuses (naming the file and
// the entry), and the shipped file against the shipped catalogue and the town.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/TownLayout.h"
#include "engine/core/Resources.h"
#include "places/ItemCatalogue.h"
#include "places/ShopList.h"
#include "tests/support/Support.h"

namespace {

using game::ShopList;
using game::ShopListError;

class ShopListTest : public testing_support::EngineTest {
 protected:
  // Apart from Onigiri and Bullet Pistol, which sell normally, the items here exist to be refused:
  // Bullet Water matches no weapon, Bullet Sniper has amount 0, Charm Luck matches no charm, and
  // Cafe_Coffee belongs to the café alone.
  game::ItemCatalogue catalogue = game::ItemCatalogue::Parse(R"({"items": [
      {"name": "Onigiri", "kind": "Eat", "value": 150, "model": [{"shape": "box", "size": [0.1, 0.1, 0.1], "color": [1, 2, 3]}]},
      {"name": "Bullet Pistol", "kind": "PistolBullet", "value": 500, "amount": 30, "model": [{"shape": "box", "size": [0.1, 0.1, 0.1], "color": [1, 2, 3]}]},
      {"name": "Bullet Water", "kind": "PistolBullet", "amount": 30, "model": [{"shape": "box", "size": [0.1, 0.1, 0.1], "color": [1, 2, 3]}]},
      {"name": "Bullet Sniper", "kind": "SniperRifleBullet", "amount": 0, "model": [{"shape": "box", "size": [0.1, 0.1, 0.1], "color": [1, 2, 3]}]},
      {"name": "Charm Luck", "kind": "Charm", "model": [{"shape": "box", "size": [0.1, 0.1, 0.1], "color": [1, 2, 3]}]},
      {"name": "Cafe_Coffee", "kind": "Drink", "model": [{"shape": "box", "size": [0.1, 0.1, 0.1], "color": [1, 2, 3]}]}]})",
                                                             "c.json");
  // Wraps shop entries in a whole goods file. The text is pasted in raw, so it may hold several
  // entries joined by commas. The default café is valid, which leaves the shops as the only cause
  // of an error unless a case passes its own café.
  static std::string With(const std::string& shops, const std::string& cafe = R"({"seats": "S", "goods": [{"item": "Cafe_Coffee"}]})") {
    return R"({"shops": [)" + shops + R"(], "cafe": )" + cafe + "}";
  }
};

TEST_F(ShopListTest, ReadsCountersClerksGoodsAndTheirPrices) {
  const ShopList l = ShopList::Parse(
      With(R"({"counter": "A", "clerk": "K", "goods": [{"item": "Onigiri"}, {"item": "Bullet Pistol", "price": 0}]})"),
      "s.json", catalogue);
  ASSERT_EQ(l.shops.size(), 1u);
  EXPECT_EQ(l.shops[0].place, "A");
  EXPECT_EQ(l.shops[0].clerk, "K");
  ASSERT_EQ(l.shops[0].goods.size(), 2u);
  // A good with no price reads as -1, because 0 is a real price: the next good is given away and
  // must stay distinct from one that was left unpriced.
  EXPECT_EQ(l.shops[0].goods[0].price, -1) << "the catalogue's price";
  EXPECT_EQ(l.shops[0].goods[1].price, 0);
  EXPECT_EQ(l.cafe.place, "S");
  // The clerk is optional, and a missing one reads as an empty name rather than an error.
  EXPECT_TRUE(l.cafe.clerk.empty());
}

TEST_F(ShopListTest, RefusesBadEntriesNamingFileAndEntry) {
  const std::string ok = R"({"counter": "A", "goods": [{"item": "Onigiri"}]})";
  std::string twelve;
  // Builds thirteen goods, i from 0 to 12, one more than a counter may list. The comma goes in
  // front of each one but the first.
  for (int i = 0; i < 13; ++i) twelve += std::string(i ? ", " : "") + R"({"item": "Onigiri"})";
  struct Case {
    // An empty error means the text must be accepted; otherwise it is a part of the expected
    // message, not the whole of it.
    std::string text, error;
  };
  for (const Case& c : std::vector<Case>{
           {"[1, 2", "s.json: not valid JSON"},
           {With(ok) + "", ""},
           {R"({"shops": [], "cafe": {"seats": "S", "goods": [{"item": "Cafe_Coffee"}]}, "x": 1})", "s.json: unknown field \"x\""},
           {With(R"({"counter": "A", "goods": [{"item": "Onigiri", "cost": 1}]})"), "shop 0 good 0: unknown field \"cost\""},
           {With(R"({"counter": "A", "goods": [{"item": "Rice"}]})"), "shop 0 good 0: \"Rice\" is not in the item catalogue"},
           {With(R"({"counter": "A", "goods": [{"item": "Onigiri", "price": 1.5}]})"), "good 0 \"price\": not a whole number"},
           {With(R"({"counter": "A", "goods": [{"item": "Onigiri", "price": -1}]})"), "good 0 \"price\": not a whole number"},
           {With(R"({"counter": "A", "goods": [{"item": "Onigiri", "price": "5"}]})"), "good 0 \"price\": not a number"},
           {With(R"({"counter": "A", "goods": []})"), "shop 0: \"goods\" must list 1 to 12"},
           {With(R"({"counter": "A", "goods": [)" + twelve + "]}"), "shop 0: \"goods\" must list 1 to 12"},
           {With(ok + ", " + ok), "shop 1: the counter \"A\" is given twice"},
           {With(R"({"goods": [{"item": "Onigiri"}]})"), "shop 0: missing \"counter\""},
           {With(R"({"counter": "A", "goods": [{"item": "Bullet Water"}]})"), "names no weapon"},
           {With(R"({"counter": "A", "goods": [{"item": "Bullet Sniper"}]})"), "has no amount"},
           {With(R"({"counter": "A", "goods": [{"item": "Charm Luck"}]})"), "names no charm"},
           {With(R"({"counter": "A", "goods": [{"item": "Cafe_Coffee"}]})"), "served at the café's seats"},
           {With(ok, R"({"seats": "S", "goods": [{"item": "Onigiri"}]})"), "cafe good 0: \"Onigiri\" is no café dish"},
           {R"({"shops": []})", "s.json: missing \"cafe\""},
       }) {
    // Prints the file text with a failure, since the rows have no names of their own.
    SCOPED_TRACE(c.text);
    if (c.error.empty()) {
      EXPECT_NO_THROW(ShopList::Parse(c.text, "s.json", catalogue));
      continue;
    }
    try {
      ShopList::Parse(c.text, "s.json", catalogue);
      // Reached only if Parse did not throw. The failure is not fatal, so the remaining rows still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const ShopListError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST_F(ShopListTest, TheShippedShopsSellCatalogueItemsAtCountersOfTheTown) {
  auto text = engine::Resources::LoadText("shops/shops");
  // Stops here if the file can't be loaded, because the next line dereferences the text.
  ASSERT_TRUE(text);
  // Parsing is itself the check on the goods: an item the shipped catalogue doesn't have would
  // throw here and fail the test.
  const ShopList l = ShopList::Parse(*text, "shops/shops.json", game::ItemCatalogue::Shipped());
  content::TownLayout layout;
  ASSERT_TRUE(content::TownLayout::Load("town/layout", layout));
  // Counters and café seats are looked up in different lists: a shop's place must name a town
  // volume, the café's place a seat array.
  std::set<std::string> volumes, seats;
  for (const auto& v : layout.volumes) volumes.insert(v.name);
  for (const auto& s : layout.seats) seats.insert(s.array);
  EXPECT_GE(l.shops.size(), 8u);
  for (const game::ShopRecord& s : l.shops) EXPECT_TRUE(volumes.count(s.place)) << s.place;
  EXPECT_TRUE(seats.count(l.cafe.place)) << l.cafe.place;
}

}  // namespace
