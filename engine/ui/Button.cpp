/*
 * Pointer clicks and clicks by code share one path, so a left click obeys the same active and
 * interactable checks.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

bool Button::Click() {
  if (!IsActive() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  Click();
}

}  // namespace engine
