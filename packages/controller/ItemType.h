#pragma once
// What an item is, shared by every copy of it: a weapon, its ammunition, a
// throwable. Item types are data that live as long as the program; each one is
// listed by its number (m_ID) while it exists.
#include <string>
#include <vector>

namespace packages::controller {

class ItemType {
 public:
  ItemType(int id, std::string name);
  virtual ~ItemType();
  ItemType(const ItemType&) = delete;
  ItemType& operator=(const ItemType&) = delete;

  int m_ID;
  std::string name;

  // Ammunition and the like: counted, never held.
  virtual bool IsConsumable() const { return false; }
  // Held in the hands as the main item (weapons); else a secondary item.
  virtual bool IsPrimary() const { return false; }

  // The live item type with that number, or null.
  static ItemType* FindByID(int id);
  static const std::vector<ItemType*>& All();
};

}  // namespace packages::controller
