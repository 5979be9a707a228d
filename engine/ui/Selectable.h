#pragma once
// Base of the widgets the player presses: interactable flag, visual state, and the
// sprite or tint that state shows on the target graphic.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;
class Image;

struct SpriteState {
  std::string highlightedSprite;
  std::string pressedSprite;
  std::string selectedSprite;
  std::string disabledSprite;
};

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
  float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  // The graphic that shows the state; the first graphic on this object when unset.
  Handle<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // The own flag and every canvas group above allow interaction.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }

  Graphic* graphic() const;
  // The target graphic as an image (a button's picture).
  Image* image() const;
  void SetImage(Image* img);

  SelectionState currentSelectionState() const;
  // What to draw on the target graphic for the current state.
  std::string currentSprite() const;
  Color currentTint() const;

  // Makes this the event system's selected object.
  void Select();
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;

 protected:
  bool isPointerDown() const { return pointerDown_; }

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
};

}  // namespace engine
