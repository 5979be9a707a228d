/*
 * Derives the state a widget shows from its own flag, its canvas groups, the held press and the
 * event system's selection. Nothing caches that state: currentSprite and currentTint work it out
 * at each call, so a change in any source shows at the next read. The pointer handlers keep the
 * press flag; SetInteractable(false) and OnDisable drop both press and selection.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  // A press must not outlive the flag, or turning it back on would show Pressed with nothing held.
  if (!v) {
    pointerDown_ = false;
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

Graphic* Selectable::graphic() const {
  // The component lookup also serves when the target graphic has been destroyed.
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

Image* Selectable::image() const { return dynamic_cast<Image*>(graphic()); }

void Selectable::SetImage(Image* img) { targetGraphic = img; }

// The order of the tests is the priority: a widget that is held, selected and not interactable
// reads Disabled.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
    return SelectionState::Selected;
  return SelectionState::Normal;
}

std::string Selectable::currentSprite() const {
  Image* img = image();
  std::string base = img ? img->sprite : std::string();
  if (transition != Transition::SpriteSwap) return base;
  const std::string* s = nullptr;
  switch (currentSelectionState()) {
    case SelectionState::Highlighted: s = &spriteState.highlightedSprite; break;
    case SelectionState::Pressed: s = &spriteState.pressedSprite; break;
    case SelectionState::Selected: s = &spriteState.selectedSprite; break;
    case SelectionState::Disabled: s = &spriteState.disabledSprite; break;
    case SelectionState::Normal: break;
  }
  // An empty state sprite falls back to the image's own, so only states that look different need a
  // name.
  return s && !s->empty() ? *s : base;
}

Color Selectable::currentTint() const {
  if (transition != Transition::ColorTint) return Color::white();
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    case SelectionState::Normal: break;
  }
  return c * colors.colorMultiplier;
}

void Selectable::Select() {
  if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  if (IsInteractable()) Select();
  // Recorded even while not interactable; currentSelectionState tests Disabled first, which hides
  // it.
  pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  pointerDown_ = false;
}

void Selectable::OnDisable() {
  pointerDown_ = false;
  if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
    es->SetSelectedGameObject(nullptr);
}

}  // namespace engine
