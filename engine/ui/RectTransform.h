#pragma once
// The rectangle of a UI object, next to its Transform. The anchored position is the
// truth, as in a layout: when the parent's rectangle changes the object keeps its
// anchored position and its Transform is moved to match. Code that moves the Transform
// directly is honoured too: the anchored position is read back from it on the next access.
//
// Under a screen-space canvas, world units are screen pixels (origin bottom left), so a
// UI object's transform()->position() is its pivot on screen.
#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() = default;
  RectTransform(const RectTransform& other) = default;

  // The object's RectTransform, added when it has none.
  static RectTransform* Ensure(GameObject* go);

  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v);
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v);
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& v);
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v);
  // Sets anchors, pivot, size and position in one go (scene builders).
  void SetLayout(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot, const Vector2& sizeDelta,
                 const Vector3& anchoredPosition3D);

  // The pivot relative to the anchors' reference point in the parent's rectangle.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& p);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(const Vector3& p);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& v);
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // In the object's own space, relative to the pivot.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 out[4]) const;
  void GetWorldCorners(Vector3 out[4]) const;

  RectTransform* parentRect() const;
  // Brings the Transform in line with the layout, for this object and its UI children.
  void SyncSubtree();

 private:
  Vector2 Size() const;
  Vector2 AnchorReference() const;
  void Sync() const;
  void Apply();
  void SyncAncestors() const;
  template <class F>
  void ChangeLayout(F&& f);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  mutable Vector3 anchored_;
  mutable Vector3 lastLocal_;
  mutable Vector2 lastRef_;
  mutable bool synced_ = false;
};

}  // namespace engine
