#pragma once
// An item object a body holds (a weapon in the hand). It sits under the body,
// which carries the Inventory; the inventory shows it while it is equipped.
// Using it raises "OnItemUse" () on the body.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "packages/controller/ItemType.h"

namespace packages::controller {

class Inventory;

class Item : public engine::Behaviour {
 public:
  ItemType* m_ItemType = nullptr;

  void Awake() override;
  void OnDisable() override;

  // Starts a use; false when the item cannot be used now (not equipped, the
  // inventory switched off, or no ammunition loaded).
  virtual bool TryUse();
  // Ends a use in progress.
  virtual void TryStopUse();
  bool InUse() const { return m_InUse; }
  virtual bool CanUse() const;

  // The body holding the item, or null.
  engine::GameObject* character() const { return m_Character.get(); }
  Inventory* inventory() const;

 protected:
  bool m_InUse = false;
  engine::Handle<engine::GameObject> m_Character;
};

}  // namespace packages::controller
