/*
 * Fits root screen-space canvases to the screen and tracks the enabled ones. Enabling a canvas
 * puts it in a shared registry, stamps it with a rising number and lays it out. Refresh does the
 * layout: it centres the transform, cancels the parent's scale and sizes the rectangle so that
 * size times scale equals the screen. Changing the mode or scale runs it again at once.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Holds plain pointers, so both OnDisable and the destructor take the canvas out.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> r;
  return r;
}
uint64_t& EnableCounter() {
  static uint64_t n = 0;
  return n;
}
}  // namespace

Canvas::~Canvas() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Registry(); }

void Canvas::SetRenderMode(RenderMode m) {
  renderMode_ = m;
  Refresh();
}

float Canvas::scaleFactor() const {
  if (renderMode_ != RenderMode::WorldSpace && isRootCanvas()) {
    // An enabled scaler overrides the stored factor, which then has no effect until the scaler is
    // disabled or removed.
    if (auto* s = GetComponent<CanvasScaler>(); s && s->enabled())
      return s->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  }
  return scaleFactor_;
}

void Canvas::SetScaleFactor(float s) {
  // Zero and negative factors are ignored, as Refresh divides the screen size by the factor.
  if (s <= 0) return;
  scaleFactor_ = s;
  Refresh();
}

bool Canvas::isRootCanvas() const {
  Transform* t = transform();
  for (Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
    if (p->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  Transform* t = transform();
  // Each canvas found higher up replaces the last, so the topmost wins; with none above, the
  // canvas is its own root.
  for (Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
    if (auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Ensure(gameObject()); }

bool Canvas::Refresh() {
  if (!gameObject() || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return false;
  Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  float s = scaleFactor();
  if (s <= 0) s = 1;
  RectTransform* rt = rectTransform();
  Transform* t = transform();
  bool moved = false;
  Vector3 center{screen.x * 0.5f, screen.y * 0.5f, 0};
  // Values are compared before being written, so a layout that already fits reports false and
  // skips the subtree sync.
  if (!(t->position() == center)) {
    t->SetPosition(center);
    moved = true;
  }
  if (!(t->rotation() == Quaternion::identity())) {
    t->SetRotation(Quaternion::identity());
    moved = true;
  }
  // Under a scaled parent the local scale makes up the difference.
  Vector3 scale{s, s, s};
  if (Transform* p = t->parent()) {
    Vector3 ps = p->lossyScale();
    // For a factor of 1.5 under a parent scaled by 2, the local scale is 0.75. A parent with a
    // zero axis can't be divided out, so the plain factor stays.
    if (ps.x != 0 && ps.y != 0 && ps.z != 0) scale = {s / ps.x, s / ps.y, s / ps.z};
  }
  if (!(t->localScale() == scale)) {
    t->SetLocalScale(scale);
    moved = true;
  }
  // A 1920x1080 screen at factor 1.5 gives a 1280x720 rectangle centred on (960, 540).
  Vector2 size = screen / s;
  if (!(rt->anchorMin() == Vector2{}) || !(rt->anchorMax() == Vector2{}) || !(rt->pivot() == Vector2{0.5f, 0.5f}) ||
      !(rt->sizeDelta() == size)) {
    rt->SetLayout({}, {}, {0.5f, 0.5f}, size, t->localPosition());
    moved = true;
  }
  if (moved) rt->SyncSubtree();
  return moved;
}

void Canvas::ForceUpdateCanvases() {
  // Loops over a copy, so registry changes during a refresh can't invalidate the iteration.
  for (Canvas* c : std::vector<Canvas*>(Registry())) c->Refresh();
}

void Canvas::Awake() { UISystem::Get(); }

void Canvas::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  enableOrder_ = ++EnableCounter();
  Refresh();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
