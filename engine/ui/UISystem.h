#pragma once
// The UI's frame work: lays out screen-space canvases for the screen, turns the engine's
// pointer input (fingers, else the mouse) into widget events before Update, and answers
// what lies under a screen point. The window front end draws what CollectElements lists.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Systems.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

class Canvas;
class Graphic;

// One drawn graphic, valid for the current frame only.
struct UIElement {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the canvas that sorts it
  Vector3 worldCorners[4];
  Vector2 screenCorners[4];  // bottom-left, top-left, top-right, bottom-right
  bool onScreen = false;     // screen corners known (world canvases need a projection)
  bool clipped = false;
  Rect clip;                 // screen rectangle of the masks above it, when clipped
  float alpha = 1.0f;        // canvas groups times the renderer alpha (color.a not included)
  bool blocksRaycasts = true;
  bool overlay = true;
  int sortingOrder = 0;
};

class UISystem final : public EngineSystem {
 public:
  static UISystem& Get();

  int order() const override { return 300; }
  void PreUpdate() override;
  void PostLateUpdate() override;
  void OnReset() override;

  // Visible graphics in draw order, back to front: overlays in front of the rest, then by
  // sorting order, then canvas enable order, then hierarchy order (later siblings in front).
  void CollectElements(std::vector<UIElement>& out);
  // Raycast-target graphics under a screen point, front first.
  void Raycast(const Vector2& screen, std::vector<RaycastResult>& out);
  // The front-most raycast-target object under a screen point.
  GameObject* ObjectAt(const Vector2& screen);
  bool IsPointerOverUI(int pointerId);

  // Pointer events into the widgets. PreUpdate feeds them from Input; the front end or a
  // test may call them directly (with processInput off to avoid doubling).
  void PointerDown(int pointerId, const Vector2& position, InputButton button = InputButton::Left);
  void PointerMove(int pointerId, const Vector2& position);
  void PointerUp(int pointerId, const Vector2& position);
  void Scroll(const Vector2& position, const Vector2& delta);
  // A pointer that is down, or nullptr.
  const PointerEventData* pointer(int pointerId) const;

  bool processInput = true;

  // Projection for world-space canvases (the main camera's WorldToScreenPoint).
  void SetWorldToScreen(WorldToScreenFn fn) { worldToScreen_ = std::move(fn); }
  const WorldToScreenFn& worldToScreen() const { return worldToScreen_; }

 private:
  UISystem() = default;
  void RefreshCanvases();
  void ProcessInput();
  int DragThreshold() const;

  std::map<int, PointerEventData> pointers_;
  WorldToScreenFn worldToScreen_;
  Handle<GameObject> lastClickObject_;
  float lastClickTime_ = -100.0f;
  int lastClickCount_ = 0;
  bool warnedNoEventSystem_ = false;
};

}  // namespace engine
