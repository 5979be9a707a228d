#pragma once
// The goods of every shop counter and the café's menu, as shipped in
// data/shops/shops.json: each good is a catalogue item, at the catalogue's
// price unless the shop sets its own.
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

struct ItemCatalogue;

class ShopListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ShopGood {
  std::string item;  // a catalogue name
  int price = -1;    // -1: the catalogue's price
};

struct ShopRecord {
  // The counter volume of the town (for the café: the seat array whose seats order).
  std::string place;
  // The clerk's (or the waiter's) body; empty for an unattended counter.
  std::string clerk;
  std::vector<ShopGood> goods;  // in menu order
};

struct ShopList {
  std::vector<ShopRecord> shops;
  ShopRecord cafe;

  // Throws ShopListError naming the file and the entry on an unknown field, a
  // missing or mistyped one, a price that is not a whole number in range, an
  // item the catalogue lacks, a counter given twice, too many goods for the
  // menu, ammunition naming no weapon, a charm naming no charm, a café dish
  // sold at a counter or a café entry naming no dish.
  static ShopList Parse(const std::string& text, const std::string& file, const ItemCatalogue& catalogue);
  // shops/shops.json against the shipped catalogue, read once; a missing or bad
  // file is logged and gives no shops.
  static const ShopList& Shipped();
};

}  // namespace game
