/*
 * Keeps an on/off state and updates its check mark before telling listeners, so they see the new
 * picture.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Toggle::Set(bool v, bool notify) {
  if (isOn_ == v) return;
  isOn_ = v;
  ShowCheckMark();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool v) { Set(v, true); }
void Toggle::SetIsOnWithoutNotify(bool v) { Set(v, false); }

bool Toggle::Click() {
  if (!IsActive() || !IsInteractable()) return false;
  SetIsOn(!isOn_);
  return true;
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  Click();
}

// Set skips an unchanged state, so the mark for the initial value has to be applied here.
void Toggle::OnEnable() { ShowCheckMark(); }

void Toggle::ShowCheckMark() {
  if (Graphic* g = graphic.get()) g->canvasRendererAlpha = isOn_ ? 1.0f : 0.0f;
}

}  // namespace engine
