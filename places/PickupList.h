#pragma once
// The pickups lying about the town, as shipped in data/items/pickups.json: item
// pickups and money pickups, each list in a fixed order (entry i is flag i of
// the save's taken lists, so entries are only ever appended), the school bags
// that can be picked up and put down, and the volumes that reveal hidden money.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace game {

struct ItemCatalogue;

class PickupListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ItemPickupRow {
  std::string item;  // a catalogue name
  engine::Vector3 at;
  bool free = false;  // taken without paying whatever the item's price
};

struct MoneyRevealRow {
  engine::Vector3 at, size;  // the volume that reveals the money
  bool carOnly = false;      // only the played car counts
};

struct MoneyPickupRow {
  int amount = 0;
  engine::Vector3 at;
  std::optional<MoneyRevealRow> hidden;  // hidden until the volume is entered
};

struct BagPickupRow {
  std::string item;  // a catalogue name of kind Kaban ("Blue" or "Pink" in it)
  engine::Vector3 at;
};

struct PickupList {
  std::vector<ItemPickupRow> items;
  std::vector<MoneyPickupRow> moneys;
  std::vector<BagPickupRow> bags;

  // Throws PickupListError naming the file and the entry on an unknown field,
  // a missing or mistyped one, a number that is not finite or out of range, or
  // an item the catalogue does not hold (or of the wrong kind).
  static PickupList Parse(const std::string& text, const std::string& file, const ItemCatalogue& catalogue);
  // items/pickups.json against the shipped catalogue, read once; a missing or
  // bad file is logged and places no pickups.
  static const PickupList& Shipped();
};

}  // namespace game
