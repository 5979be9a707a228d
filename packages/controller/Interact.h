#pragma once
// Using an Interactable: armed while the body stands in the interactable's
// trigger volume and it is ready; the Action button uses it, and the ability
// ends at once.
#include "engine/core/Component.h"
#include "packages/controller/Ability.h"
#include "packages/controller/Interactable.h"

namespace packages::controller {

class Interact : public Ability {
 public:
  Interact();

  bool CanStartAbility() override;
  void AbilityStarted() override;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // The interactable in reach, or null.
  Interactable* interactable() const { return m_Interactable.get(); }
  // How many times this body used something.
  int uses() const { return m_Uses; }

 private:
  engine::Handle<Interactable> m_Interactable;
  engine::detail::Fresh<int> m_Uses = 0;
};

}  // namespace packages::controller
