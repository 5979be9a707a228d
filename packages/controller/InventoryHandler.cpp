/*
 * Turns button presses into calls on the Inventory beside it, polling in Update. A press of use
 * goes to the equipped Item, and StopUse ends it on release, on disable or when gameplay input is
 * disallowed.
 */
#include "packages/controller/InventoryHandler.h"

#include "packages/controller/Inventory.h"
#include "packages/controller/Item.h"
#include "packages/controller/PlayerInput.h"

namespace packages::controller {

void InventoryHandler::Awake() {
  m_AllowToken.value = EventHandler::RegisterEvent<bool>(gameObject(), "OnAllowGameplayInput", [this](bool allow) {
    m_AllowGameplayInput = allow;
    // Update returns early while input is disallowed and would miss the button release, so the use
    // is ended here.
    if (!allow) StopUse();
  });
}

void InventoryHandler::OnDisable() { StopUse(); }

void InventoryHandler::OnDestroy() { EventHandler::UnregisterEvent(m_AllowToken.value); }

bool InventoryHandler::ButtonDown(const std::string& name) const {
  // A PlayerInput on the same object takes precedence over the static read.
  if (auto* input = GetComponent<PlayerInput>()) return input->GetButtonDown(name);
  return PlayerInput::ReadButtonDown(name);
}

bool InventoryHandler::ButtonUp(const std::string& name) const {
  if (auto* input = GetComponent<PlayerInput>()) return input->GetButtonUp(name);
  return PlayerInput::ReadButtonUp(name);
}

void InventoryHandler::StopUse() {
  if (auto* inventory = GetComponent<Inventory>())
    if (Item* item = inventory->GetCurrentItem(true)) item->TryStopUse();
}

void InventoryHandler::Update() {
  auto* inventory = GetComponent<Inventory>();
  if (!inventory || !inventory->enabled() || !m_AllowGameplayInput) return;
  if (ButtonDown(m_UseInputName)) {
    if (!inventory->HasEquippedItem() && m_EmptyHandsItem && inventory->HasItem(m_EmptyHandsItem))
      inventory->EquipItem(m_EmptyHandsItem);
    if (Item* item = inventory->GetCurrentItem(true)) item->TryUse();
  }
  if (ButtonUp(m_UseInputName)) StopUse();
  if (ButtonDown(m_NextItemInputName)) {
    const auto types = inventory->PrimaryItemTypes();
    // With three types, index 2 wraps to 0; with nothing in hand the index is -1, so the first
    // type is taken.
    if (!types.empty()) inventory->EquipItem((inventory->GetCurrentPrimaryIndex() + 1) % static_cast<int>(types.size()));
  }
  if (ButtonDown(m_ToggleItemInputName)) inventory->ToggleEquippedItem();
}

}  // namespace packages::controller
