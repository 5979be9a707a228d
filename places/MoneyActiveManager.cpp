/*
 * Keeps two saved flag lists, money taken and volumes revealed, matched to their objects by index,
 * so reordering either list would shift the meaning of existing saves. Save rebuilds both from the
 * scene; Load reads them back, and CheckMoneyVisible applies the money list.
 */
#include "places/MoneyActiveManager.h"

#include "engine/core/Instance.h"
#include "engine/storage/SaveStore.h"
#include "places/MoneyActiveTrigger.h"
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
  engine::SaveStore& store = engine::SaveStore::Default();
  store.Save(pickupflags::SlotKey(SaveKey), MoneyFlag);
  std::vector<bool> revealed(Reveals.size());
  // A missing volume is stored as not revealed, which keeps the indices of the others.
  for (size_t i = 0; i < Reveals.size(); ++i) revealed[i] = Reveals[i] && Reveals[i]->GotFlag;
  store.Save(pickupflags::SlotKey(RevealKey), revealed);
}

bool MoneyActiveManager::Load() {
  if (MoneyFlag.size() != Moneys.size()) MoneyFlag.resize(Moneys.size(), false);
  // Saves made before the reveal list have none: every volume stays as placed.
  std::vector<bool> revealed(Reveals.size(), false);
  if (pickupflags::LoadInto(pickupflags::SlotKey(RevealKey), revealed))
    for (size_t i = 0; i < Reveals.size(); ++i)
      if (MoneyActiveTrigger* t = Reveals[i].get(); t && revealed[i]) t->GotFlag = true;
  // The result speaks for the money list alone; reveal flags found above are restored even when
  // this fails.
  return pickupflags::LoadInto(pickupflags::SlotKey(SaveKey), MoneyFlag);
}

void MoneyActiveManager::CheckMoneyVisible() { pickupflags::Apply(Moneys, MoneyFlag); }

}  // namespace game
