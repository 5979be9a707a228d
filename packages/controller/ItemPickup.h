#pragma once
// Picking an item up by hand. A pickup that waits for the button hands itself
// over with SetPickupObject; starting the ability stops the body, plays the
// pick-up state and takes the item halfway through it.
#include <functional>
#include <string>

#include "packages/controller/Ability.h"

namespace packages::controller {

class ItemPickup : public Ability {
 public:
  ItemPickup();

  std::string m_StateName = "Pickup Item.Pickup";
  // Seconds into the ability when the item is taken, and when it ends.
  float m_PickupTime = 0.5f;
  float m_Duration = 1.2f;

  // The object to pick up and what taking it does; null clears.
  void SetPickupObject(engine::GameObject* pickup, std::function<void()> onPickedUp);
  void ClearPickupObject(engine::GameObject* pickup);
  engine::GameObject* pickupObject() const { return m_Pickup.get(); }

  void ChangeIndicator(bool show) override;
  bool CanStartAbility() override;
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  void AbilityStopped() override;
  bool Move() override;

  bool pickedUp() const { return m_PickedUp; }

 private:
  engine::Handle<engine::GameObject> m_Pickup;
  std::function<void()> m_OnPickedUp;
  float m_Elapsed = 0.0f;
  bool m_PickedUp = false;
};

}  // namespace packages::controller
