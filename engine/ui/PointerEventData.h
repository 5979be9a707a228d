#pragma once
// What a pointer (a finger or the mouse) is doing, as handed to the widgets' handlers.
// Positions are screen pixels, origin bottom left, y up.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;

enum class InputButton { Left, Right, Middle };

// One graphic under a screen point.
struct RaycastResult {
  Handle<GameObject> gameObject;
  Handle<Graphic> graphic;
  Vector2 screenPosition;
  int sortingOrder = 0;
  int depth = 0;  // position in draw order; higher is in front
  bool isValid() const { return gameObject.get() != nullptr; }
};

// The mouse is pointer -1; fingers use their finger ids.
constexpr int kMousePointerId = -1;

class PointerEventData {
 public:
  int pointerId = kMousePointerId;
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;  // since the previous event of this pointer
  Vector2 pressPosition;
  Vector2 scrollDelta;
  int clickCount = 0;
  float clickTime = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  // A drag handler may switch this off on InitializePotentialDrag to follow the finger at once.
  bool useDragThreshold = true;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Handle<GameObject> pointerEnter;     // the object under the pointer
  Handle<GameObject> pointerPress;     // the object that took the press
  Handle<GameObject> rawPointerPress;  // the object first hit by the press
  Handle<GameObject> pointerDrag;      // the object that takes the drag
  bool used = false;
  void Use() { used = true; }
};

}  // namespace engine
