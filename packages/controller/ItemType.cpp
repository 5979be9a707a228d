/*
 * Keeps a list of the living item types: the constructor adds, the destructor removes, and
 * FindByID searches it in order of creation.
 */
#include "packages/controller/ItemType.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace packages::controller {
namespace {

std::vector<ItemType*>& Registry() {
  // Built on first use, so item types that are themselves static objects can register whatever the
  // order of initialisation.
  static std::vector<ItemType*> v;
  return v;
}

}  // namespace

ItemType::ItemType(int id, std::string n) : m_ID(id), name(std::move(n)) {
  if (FindByID(id))
    engine::Debug::LogWarning("ItemType: number " + std::to_string(id) + " is taken; '" + name +
                              "' is found by number only after the other goes");
  Registry().push_back(this);
}

ItemType::~ItemType() {
  auto& v = Registry();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

ItemType* ItemType::FindByID(int id) {
  for (ItemType* t : Registry())
    if (t->m_ID == id) return t;
  return nullptr;
}

const std::vector<ItemType*>& ItemType::All() { return Registry(); }

}  // namespace packages::controller
