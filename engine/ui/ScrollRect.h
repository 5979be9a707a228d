#pragma once
// A scrolling list: dragging (past the event system's drag threshold) or the mouse wheel
// moves the content inside the viewport. A press that turns into a scroll does not click
// the button it started on. Elastic edges settle at once (no animation).
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Handle<RectTransform> content;
  // The visible area; this object's rectangle when unset.
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float scrollSensitivity = 1.0f;
  Handle<Scrollbar> horizontalScrollbar;
  Handle<Scrollbar> verticalScrollbar;
  UIEvent<Vector2> onValueChanged;

  // 0 at the left / bottom, 1 at the right / top.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& v);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  bool isDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* viewRect() const;
  bool Bounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin, Vector2& contentMax) const;
  void SetNormalized(int axis, float v);
  void MoveContentTo(Vector2 anchored);
  void Changed();
  void SyncScrollbars();

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  uint32_t barVersionH_ = 0;  // the bar versions this list wrote last
  uint32_t barVersionV_ = 0;
};

}  // namespace engine
