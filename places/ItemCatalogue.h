#pragma once
// The item catalogue as shipped in data/items/catalogue.json: every item the
// town sells, serves, hides or hands out, with its kind, price, recovery,
// amount and a model made of primitive parts (an optional part is the cover:
// a wrapper or lid). The catalogue objects the scene holds are built from it.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "places/ItemSub.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ItemManager;

class ItemCatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ItemPart {
  engine::PrimitiveType shape = engine::PrimitiveType::Box;
  engine::Vector3 size{0.1f, 0.1f, 0.1f};
  engine::Vector3 at{0, 0, 0};  // local position in the item
  engine::Color color{1, 1, 1, 1};
};

struct ItemRecord {
  // The item's Name (localisation key and save identity) and its object's name:
  // shops match words in the object name, the bag and purchases in Name, so
  // the two are one.
  std::string name;
  ItemSub::Type type = ItemSub::Type::None;
  int amount = 0;
  int recovery = 0;
  int value = 100;
  bool onlyOne = false;
  std::vector<ItemPart> model;  // at least one part
  std::optional<ItemPart> cover;
};

struct ItemCatalogue {
  std::vector<ItemRecord> items;  // file order; names are unique

  // Throws ItemCatalogueError naming the file and the entry on an unknown
  // field, a missing or mistyped one, a number that is not finite or out of
  // range, an unknown kind or shape, or a name given twice.
  static ItemCatalogue Parse(const std::string& text, const std::string& file);
  // items/catalogue.json, read once; a missing or bad file is logged and gives
  // an empty catalogue.
  static const ItemCatalogue& Shipped();

  const ItemRecord* Find(const std::string& name) const;
};

// The kind's name as the catalogue writes it ("Eat", "LandMine" ...); null for
// a value outside the kinds.
const char* ItemTypeName(ItemSub::Type type);
std::optional<ItemSub::Type> ItemTypeFromName(const std::string& name);

// An item object named after the record, carrying its ItemSub and its parts as
// children (the cover part is the ItemSub's CoverObj); under `parent` when given.
engine::GameObject* MakeItemObject(const ItemRecord& record, engine::Transform* parent = nullptr);

// The scene's catalogue: an "ItemManager" object whose itemsubs are every
// record as an inactive item object under it, in file order.
ItemManager* BuildItemManager(const ItemCatalogue& catalogue);

}  // namespace game
