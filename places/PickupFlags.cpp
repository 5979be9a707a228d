/*
 * Carries pickup state between scene objects and the save: Taken reads flags off the objects,
 * LoadInto fetches a stored list, and Apply puts flags back onto the objects. Index i stands for
 * the same pickup in each step, so reordering the object list would give old saves' flags to the
 * wrong pickups.
 */
#include "places/PickupFlags.h"

#include <algorithm>

#include "core/SaveGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveStore.h"

namespace game::pickupflags {

std::string SlotKey(const std::string& name) {
  return name + (SaveGameManager::Instance ? SaveGameManager::Instance->SlotStr() : std::string("_Slot0"));
}

std::vector<bool> Taken(const std::vector<engine::Handle<engine::GameObject>>& objs) {
  std::vector<bool> flags(objs.size());
  for (size_t i = 0; i < objs.size(); ++i) flags[i] = !objs[i] || !objs[i]->activeSelf();
  return flags;
}

bool LoadInto(const std::string& key, std::vector<bool>& flags) {
  engine::SaveStore& store = engine::SaveStore::Default();
  if (!store.KeyExists(key)) return false;
  const std::vector<bool> stored = store.Load<std::vector<bool>>(key);
  // With 5 stored flags and 7 pickups, the first 5 are overwritten and the last 2 keep the
  // caller's values.
  const size_t n = std::min(stored.size(), flags.size());
  for (size_t i = 0; i < n; ++i) flags[i] = stored[i];
  return true;
}

void Apply(const std::vector<engine::Handle<engine::GameObject>>& objs, const std::vector<bool>& flags) {
  const size_t n = std::min(objs.size(), flags.size());
  for (size_t i = 0; i < n; ++i)
    if (engine::GameObject* g = objs[i].get(); g && g->activeSelf() == flags[i]) g->SetActive(!flags[i]);
}

bool LoadFlagSet() { return SaveGameManager::Instance && SaveGameManager::Instance->LoadFlag; }

}  // namespace game::pickupflags
