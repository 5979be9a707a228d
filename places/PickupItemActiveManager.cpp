/*
 * Saves and restores which item pickups are gone, through the pickupflags helpers. The first
 * Update applies a stored list if the game was loaded, then the component switches itself off.
 */
#include "places/PickupItemActiveManager.h"

#include "engine/storage/SaveStore.h"
#include "engine/core/Instance.h"
#include "places/PickupFlags.h"

namespace game {

void PickupItemActiveManager::Awake() {
  engine::ClaimInstance(this, Instance);
  IGetFlag.assign(Items.size(), false);
}

void PickupItemActiveManager::Update() {
  if (pickupflags::LoadFlagSet() && Load()) CheckItemVisible();
  SetEnabled(false);
}

void PickupItemActiveManager::Save() {
  IGetFlag = pickupflags::Taken(Items);
  engine::SaveStore::Default().Save(pickupflags::SlotKey(SaveKey), IGetFlag);
}

bool PickupItemActiveManager::Load() {
  // LoadInto never grows the list, so it must already have one flag per item; added entries start
  // as not taken.
  if (IGetFlag.size() != Items.size()) IGetFlag.resize(Items.size(), false);
  return pickupflags::LoadInto(pickupflags::SlotKey(SaveKey), IGetFlag);
}

void PickupItemActiveManager::CheckItemVisible() { pickupflags::Apply(Items, IGetFlag); }

}  // namespace game
