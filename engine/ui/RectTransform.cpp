/*
 * Computes a UI rectangle from its anchors, pivot and size delta, and keeps the stored anchored
 * position and the Transform's local position in agreement. Sizes resolve recursively up the
 * parent chain, and the anchor reference point comes from the parent's rectangle. Getters of
 * position run SyncAncestors first, so outside moves are absorbed before a value is read. Setters
 * that alter the rectangle go through ChangeLayout, which syncs, edits, applies and then
 * repositions the children. The last local position and reference seen are cached in mutable
 * fields, which is how Sync tells who moved what.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Exact comparison on purpose of change detection: the slightest difference from the cached value
// counts as a move.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
// Not clamped, so a pivot outside 0..1 gives a reference point beyond the anchors.
float LerpU(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

RectTransform* RectTransform::Ensure(GameObject* go) {
  if (!go) return nullptr;
  if (auto* r = go->GetComponent<RectTransform>()) return r;
  return go->AddComponent<RectTransform>();
}

// Looks at the direct parent only; a plain Transform in between ends the UI chain.
RectTransform* RectTransform::parentRect() const {
  Transform* t = transform();
  Transform* p = t ? t->parent() : nullptr;
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// The anchors' share of the parent plus sizeDelta: parent width 800, anchors 0.25 to 0.75 and
// sizeDelta 20 give 800 * 0.5 + 20 = 420.
Vector2 RectTransform::Size() const {
  Vector2 parentSize;
  if (RectTransform* p = parentRect()) parentSize = p->Size();
  return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
  Vector2 s = Size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  return {pr.x + pr.width * LerpU(anchorMin_.x, anchorMax_.x, pivot_.x),
          pr.y + pr.height * LerpU(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

// Reconciles the anchored position with the Transform: a Transform moved by someone else
// wins; otherwise a moved reference point (the parent's rectangle changed) moves the Transform.
void RectTransform::Sync() const {
  Transform* t = transform();
  if (!t) return;
  Vector2 ref = AnchorReference();
  Vector3 local = t->localPosition();
  // The first sync also lands here, so a fresh component adopts the position its Transform already
  // has.
  if (!synced_ || !Same(local, lastLocal_)) {
    anchored_ = {local.x - ref.x, local.y - ref.y, local.z};
  } else if (!Same(ref, lastRef_)) {
    local = {ref.x + anchored_.x, ref.y + anchored_.y, anchored_.z};
    t->SetLocalPosition(local);
  }
  lastLocal_ = local;
  lastRef_ = ref;
  synced_ = true;
}

// The opposite direction to Sync: the layout overwrites the Transform. Recording the result keeps
// the next Sync from taking this write for an outside move.
void RectTransform::Apply() {
  Transform* t = transform();
  if (!t) return;
  Vector2 ref = AnchorReference();
  Vector3 local{ref.x + anchored_.x, ref.y + anchored_.y, anchored_.z};
  if (!Same(local, t->localPosition())) t->SetLocalPosition(local);
  lastLocal_ = local;
  lastRef_ = ref;
  synced_ = true;
}

void RectTransform::SyncAncestors() const {
  std::vector<const RectTransform*> chain;
  for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

void RectTransform::SyncSubtree() {
  Sync();
  Transform* t = transform();
  if (!t) return;
  for (Transform* c : t->children())
    if (auto* r = c->gameObject()->GetComponent<RectTransform>()) r->SyncSubtree();
}

template <class F>
void RectTransform::ChangeLayout(F&& f) {
  // Must come before the edit: afterwards an outside move would be measured against the new
  // reference point and give a wrong anchored position.
  SyncAncestors();
  // Children read their moved Transforms back before this rectangle changes under them.
  if (Transform* t = transform()) {
    for (Transform* c : t->children())
      if (auto* r = c->gameObject()->GetComponent<RectTransform>()) r->Sync();
  }
  f();
  Apply();
  if (Transform* t = transform()) {
    // The children's reference points may have shifted while their Transforms have not, so Sync
    // moves them and keeps their anchored positions.
    for (Transform* c : t->children())
      if (auto* r = c->gameObject()->GetComponent<RectTransform>()) r->SyncSubtree();
  }
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  if (Same(v, anchorMin_)) return;
  ChangeLayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(const Vector2& v) {
  if (Same(v, anchorMax_)) return;
  ChangeLayout([&] { anchorMax_ = v; });
}
// The anchored position is kept, so the rectangle itself shifts: at width 100, going from pivot
// 0.5 to 0 changes its local span from -50..50 to 0..100.
void RectTransform::SetPivot(const Vector2& v) {
  if (Same(v, pivot_)) return;
  ChangeLayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(const Vector2& v) {
  if (Same(v, sizeDelta_)) return;
  ChangeLayout([&] { sizeDelta_ = v; });
}
// One ChangeLayout for all five values, so children are repositioned once and never see a half-set
// layout.
void RectTransform::SetLayout(const Vector2& aMin, const Vector2& aMax, const Vector2& pv, const Vector2& size,
                              const Vector3& pos) {
  ChangeLayout([&] {
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    pivot_ = pv;
    sizeDelta_ = size;
    anchored_ = pos;
  });
}

Vector2 RectTransform::anchoredPosition() const {
  SyncAncestors();
  return {anchored_.x, anchored_.y};
}
void RectTransform::SetAnchoredPosition(const Vector2& p) {
  // Needed before anchored_.z is read, which may be stale if the Transform was moved.
  SyncAncestors();
  SetAnchoredPosition3D({p.x, p.y, anchored_.z});
}
Vector3 RectTransform::anchoredPosition3D() const {
  SyncAncestors();
  return anchored_;
}
void RectTransform::SetAnchoredPosition3D(const Vector3& p) {
  SyncAncestors();
  anchored_ = p;
  // No pass over the children: their reference points depend on this rectangle's size and pivot,
  // not on where it stands.
  Apply();
}

Vector2 RectTransform::offsetMin() const {
  Vector2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}
// Moves the lower-left corner and leaves the upper-right in place. With anchored 10, size 100 and
// pivot 0.5 the offsets are -40 and 60; setting the minimum to -20 gives size 80 and anchored 20,
// and the maximum is still 60.
void RectTransform::SetOffsetMin(const Vector2& v) {
  Vector2 cur = offsetMin();
  Vector2 off = v - cur;
  Vector2 a = anchoredPosition();
  ChangeLayout([&] {
    sizeDelta_ -= off;
    anchored_.x = a.x + off.x * (1 - pivot_.x);
    anchored_.y = a.y + off.y * (1 - pivot_.y);
  });
}
Vector2 RectTransform::offsetMax() const {
  Vector2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsetMax(const Vector2& v) {
  Vector2 cur = offsetMax();
  Vector2 off = v - cur;
  Vector2 a = anchoredPosition();
  ChangeLayout([&] {
    sizeDelta_ += off;
    anchored_.x = a.x + off.x * pivot_.x;
    anchored_.y = a.y + off.y * pivot_.y;
  });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Vector2 parentSize;
  if (RectTransform* p = parentRect()) parentSize = p->Size();
  Vector2 s = sizeDelta_;
  // Solves Size() for sizeDelta: 300 wanted in an 800 parent with anchors 0 to 1 stores -500.
  s[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(s);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = {r.xMin(), r.yMin(), 0};
  out[1] = {r.xMin(), r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  // World positions depend on the ancestors' Transforms too, so the chain is brought up to date
  // first.
  SyncAncestors();
  GetLocalCorners(out);
  Transform* t = transform();
  if (!t) return;
  for (int i = 0; i < 4; ++i) out[i] = t->TransformPoint(out[i]);
}

}  // namespace engine

