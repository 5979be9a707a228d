#include "places/ItemManager.h"

#include "places/ItemSub.h"

namespace game {

ItemSub* ItemManager::Find(const std::string& name) const {
  // When names repeat, the last entry is the one a saved bag is restored from.
  for (auto it = itemsubs.rbegin(); it != itemsubs.rend(); ++it)
    if (ItemSub* s = it->get(); s && s->Name == name) return s;
  return nullptr;
}

}  // namespace game
