#include "places/MoneyActiveManager.h"

#include "engine/storage/SaveStore.h"
#include "engine/core/Instance.h"
#include "places/PickupFlags.h"

namespace game {

void MoneyActiveManager::Awake() {
  engine::ClaimInstance(this, Instance);
  MoneyFlag.assign(Moneys.size(), false);
}

void MoneyActiveManager::Update() {
  if (pickupflags::LoadFlagSet() && Load()) CheckMoneyVisible();
  SetEnabled(false);
}

void MoneyActiveManager::Save() {
  MoneyFlag = pickupflags::Taken(Moneys);
  engine::SaveStore::Default().Save(pickupflags::SlotKey(SaveKey), MoneyFlag);
}

bool MoneyActiveManager::Load() {
  if (MoneyFlag.size() != Moneys.size()) MoneyFlag.resize(Moneys.size(), false);
  return pickupflags::LoadInto(pickupflags::SlotKey(SaveKey), MoneyFlag);
}

void MoneyActiveManager::CheckMoneyVisible() { pickupflags::Apply(Moneys, MoneyFlag); }

}  // namespace game
