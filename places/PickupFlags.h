#pragma once
// The flag lists of the pickup managers: one bool per pickup, true = taken,
// stored per save slot.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game::pickupflags {

// "_Slot" + slot; the one slot in use is 0.
std::string SlotKey(const std::string& name);
// Flag i = pickup i hidden (a pickup that no longer exists counts as taken).
std::vector<bool> Taken(const std::vector<engine::Handle<engine::GameObject>>& objs);
// Copies a stored list over `flags` for the shorter of the two lengths; false
// when nothing is stored under the key.
bool LoadInto(const std::string& key, std::vector<bool>& flags);
// Shows a pickup exactly when its flag is false (only those that differ change).
void Apply(const std::vector<engine::Handle<engine::GameObject>>& objs, const std::vector<bool>& flags);
// True when the town was started from a save.
bool LoadFlagSet();

}  // namespace game::pickupflags
