/*
 * Runs a timed pick-up of the object handed to SetPickupObject. The start halts the body and turns
 * it towards the object, Move counts the time and calls the callback once, and AbilityStopped lets
 * go of the object if the take was reached.
 */
#include "packages/controller/ItemPickup.h"

#include "engine/core/Time.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

using engine::Vector3;

ItemPickup::ItemPickup() {
  m_StartType = AbilityStartType::ButtonDown;
  m_StopType = AbilityStopType::Manual;
  m_InputName = "Action";
}

void ItemPickup::SetPickupObject(engine::GameObject* pickup, std::function<void()> onPickedUp) {
  m_Pickup = pickup;
  m_OnPickedUp = pickup ? std::move(onPickedUp) : nullptr;
}

void ItemPickup::ClearPickupObject(engine::GameObject* pickup) {
  // A running pick-up keeps its object until it is done.
  if (m_Active || (pickup && m_Pickup.get() != pickup)) return;
  m_Pickup.reset();
  m_OnPickedUp = nullptr;
}

void ItemPickup::ChangeIndicator(bool show) {
  if (auto* hint = m_TextIndicator.get()) hint->SetActive(show);
}

bool ItemPickup::CanStartAbility() {
  engine::GameObject* p = m_Pickup.get();
  auto* c = controller();
  return p && p->activeInHierarchy() && c && c->grounded();
}

void ItemPickup::AbilityStarted() {
  m_Elapsed = 0.0f;
  m_PickedUp = false;
  if (auto* c = controller()) {
    c->StopMovement();
    if (engine::GameObject* p = m_Pickup.get()) {
      Vector3 to = p->transform()->position() - transform()->position();
      // Dropping the height keeps the body upright. Within 1 cm (squared, 1e-4) there is no usable
      // direction, so it keeps its facing.
      to.y = 0;
      if (to.sqrMagnitude() > 1e-4f) c->SetRotation(engine::Quaternion::LookRotation(to.normalized()));
    }
  }
  Ability::AbilityStarted();
}

std::string ItemPickup::GetDestinationState(int layer) {
  if (layer == AnimatorMonitor::BaseLayerIndex || layer == AnimatorMonitor::UpperLayerIndex) return m_StateName;
  return {};
}

bool ItemPickup::Move() {
  m_Elapsed += engine::Time::deltaTime();
  if (!m_PickedUp && m_Elapsed >= m_PickupTime) {
    m_PickedUp = true;
    // Copied because the callback may hand over another pickup, which would replace m_OnPickedUp
    // while it runs.
    auto take = m_OnPickedUp;
    if (m_Pickup && take) take();
  }
  if (m_Elapsed >= m_Duration) StopAbility();
  return false;
}

void ItemPickup::AbilityStopped() {
  Ability::AbilityStopped();
  // If the ability stops before m_PickupTime, the object and callback stay, so it can start again.
  if (m_PickedUp) {
    m_Pickup.reset();
    m_OnPickedUp = nullptr;
  }
}

}  // namespace packages::controller
