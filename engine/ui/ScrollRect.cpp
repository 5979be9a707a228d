/*
 * Scrolls content inside a view by changing the content's anchored position. Drags, the wheel and
 * normalized positions all end in MoveContentTo, which holds locked axes, pulls the content back
 * over the view and reports a real change. Bounds supplies the measurements for both limits and
 * normalized values, in the view's own space. Scroll bars are written without notification, and
 * their version numbers tell LateUpdate whether somebody else has moved them since.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  // May add a RectTransform to this object, even when called from a const getter.
  return RectTransform::Ensure(gameObject());
}

bool ScrollRect::Bounds(Vector2& vMin, Vector2& vMax, Vector2& cMin, Vector2& cMax) const {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view || !c) return false;
  Rect vr = view->rect();
  vMin = {vr.xMin(), vr.yMin()};
  vMax = {vr.xMax(), vr.yMax()};
  Vector3 w[4];
  // Goes through world space because content and view can have different parents, scales or
  // pivots; the min and max then box the corners in view space.
  c->GetWorldCorners(w);
  Transform* vt = view->transform();
  cMin = {Mathf::Infinity, Mathf::Infinity};
  cMax = {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  for (auto& p : w) {
    Vector3 l = vt->InverseTransformPoint(p);
    cMin = {std::min(cMin.x, l.x), std::min(cMin.y, l.y)};
    cMax = {std::max(cMax.x, l.x), std::max(cMax.y, l.y)};
  }
  // Content smaller than the view behaves as if it filled it, grown about its pivot.
  for (int a = 0; a < 2; ++a) {
    // A 100-high content in a 300-high view has an excess of 200; with pivot 1 it all goes below,
    // so the content stays aligned to the top.
    float excess = (vMax[a] - vMin[a]) - (cMax[a] - cMin[a]);
    if (excess > 0) {
      float pv = c->pivot()[a];
      cMin[a] -= excess * pv;
      cMax[a] += excess * (1 - pv);
    }
  }
  return true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 vMin, vMax, cMin, cMax;
  if (!Bounds(vMin, vMax, cMin, cMax)) return {};
  Vector2 out;
  for (int a = 0; a < 2; ++a) {
    float hidden = (cMax[a] - cMin[a]) - (vMax[a] - vMin[a]);
    // Nothing to scroll, and dividing by hidden would blow up, so the answer is just one end or
    // the other.
    if (hidden <= 1e-4f) {
      out[a] = vMin[a] > cMin[a] + 1e-4f ? 1.0f : 0.0f;
    } else {
      // With the view at 0..300 and content at -700..300, hidden is 700 and the result is 700 /
      // 700 = 1, the top.
      out[a] = (vMin[a] - cMin[a]) / hidden;
    }
  }
  return out;
}

void ScrollRect::SetNormalized(int axis, float v) {
  Vector2 vMin, vMax, cMin, cMax;
  RectTransform* c = content.get();
  if (!c || !Bounds(vMin, vMax, cMin, cMax)) return;
  float hidden = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
  // The inverse of normalizedPosition: in a view from 0 with 700 hidden, v = 0.5 puts the
  // content's lower edge at -350. Values outside 0..1 are not clamped here; MoveContentTo limits
  // them unless movement is Unrestricted.
  float target = vMin[axis] - v * hidden;
  Vector2 pos = c->anchoredPosition();
  pos[axis] += target - cMin[axis];
  MoveContentTo(pos);
}

// The axes move one after the other, so listeners can be notified twice.
void ScrollRect::SetNormalizedPosition(const Vector2& v) {
  SetNormalized(0, v.x);
  SetNormalized(1, v.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

void ScrollRect::MoveContentTo(Vector2 pos) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 before = c->anchoredPosition();
  if (!horizontal) pos.x = before.x;
  if (!vertical) pos.y = before.y;
  c->SetAnchoredPosition(pos);
  // Elastic and Clamped are treated alike. The position is set first because Bounds measures the
  // content where it now stands.
  if (movementType != MovementType::Unrestricted) {
    Vector2 vMin, vMax, cMin, cMax;
    if (Bounds(vMin, vMax, cMin, cMax)) {
      Vector2 off;
      for (int a = 0; a < 2; ++a) {
        // Bounds makes the content at least as large as the view, so closing a gap at one edge
        // does not open one at the other.
        if (cMin[a] > vMin[a]) {
          off[a] = vMin[a] - cMin[a];
        } else if (cMax[a] < vMax[a]) {
          off[a] = vMax[a] - cMax[a];
        }
      }
      if (!(off == Vector2{})) c->SetAnchoredPosition(c->anchoredPosition() + off);
    }
  }
  // Compared after the pull-back, so pushing against an edge raises no event.
  if (!(c->anchoredPosition() == before)) Changed();
}

void ScrollRect::Changed() {
  SyncScrollbars();
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SyncScrollbars() {
  Vector2 n = normalizedPosition();
  if (Scrollbar* h = horizontalScrollbar.get()) {
    h->SetValueWithoutNotify(n.x);
    // Read after the write, so the list's own update is not mistaken for an outside move in
    // LateUpdate.
    barVersionH_ = h->version();
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    v->SetValueWithoutNotify(n.y);
    barVersionV_ = v->version();
  }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !content) return;
  // From where the finger went down, so the list does not lag by the drag threshold.
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.pressPosition, local)) return;
  pointerStart_ = local;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled()) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
  // Measured from the start of the drag, not from the last event, so errors do not add up and the
  // content stays tied to the finger after hitting an edge.
  MoveContentTo(contentStart_ + (local - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content.get();
  if (!isActiveAndEnabled() || !c) return;
  Vector2 d = e.scrollDelta;
  // Wheel up lowers the content, which brings its upper part into view: a delta of 1 at
  // sensitivity 10 moves it by -10.
  d.y = -d.y;
  // A vertical-only list also scrolls with a sideways wheel, and the other way round.
  if (vertical && !horizontal) {
    // The stronger direction wins, so a slight sideways drift does not replace a vertical scroll.
    if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    d.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    d.y = 0;
  }
  MoveContentTo(c->anchoredPosition() + d * scrollSensitivity);
}

// A scroll bar moved by someone else (reset to the top at start) scrolls the content.
void ScrollRect::LateUpdate() {
  if (Scrollbar* v = verticalScrollbar.get(); v && v->version() != barVersionV_) SetNormalized(1, v->value());
  if (Scrollbar* h = horizontalScrollbar.get(); h && h->version() != barVersionH_) SetNormalized(0, h->value());
  // Runs each frame even without a scroll, so the bars also follow content that was resized or
  // moved directly.
  SyncScrollbars();
}

// A drag cut off by disabling does not resume on enabling; OnDrag ignores events until a new
// OnBeginDrag.
void ScrollRect::OnDisable() { dragging_ = false; }

}  // namespace engine
