#include "places/ItemManager.h"

#include "places/ItemSub.h"

namespace game {

ItemSub* ItemManager::Find(const std::string& name) const {
  for (const auto& h : itemsubs)
    if (ItemSub* s = h.get(); s && s->Name == name) return s;
  return nullptr;
}

}  // namespace game
