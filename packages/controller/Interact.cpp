/*
 * Remembers the last Interactable whose trigger volume the body entered and uses it once per
 * start. The trigger callbacks set and clear the handle, CanStartAbility reads it, and
 * AbilityStarted acts on it and stops straight away.
 */
#include "packages/controller/Interact.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace packages::controller {

Interact::Interact() {
  m_StartType = AbilityStartType::ButtonDown;
  m_InputName = "Action";
  m_Indicator = "Interact";
}

void Interact::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->isTrigger()) return;
  if (auto* i = other->GetComponentInParent<Interactable>()) m_Interactable = i;
}

void Interact::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->isTrigger()) return;
  // Leaving one volume must not drop another entered since: enter A, enter B, leave A still keeps
  // B.
  if (auto* i = other->GetComponentInParent<Interactable>(); i && m_Interactable.get() == i) m_Interactable.reset();
}

bool Interact::CanStartAbility() {
  Interactable* i = m_Interactable.get();
  return i && i->isActiveAndEnabled() && i->IsInteractionReady();
}

void Interact::AbilityStarted() {
  Ability::AbilityStarted();
  if (Interactable* i = m_Interactable.get()) {
    ++m_Uses.value;
    i->Interact();
  }
  StopAbility(true);
}

}  // namespace packages::controller
