/*
 * Converts between screen points, world points and UI rectangles by way of the rectangle's world
 * corners and plane. The root canvas decides the route: in screen space world x and y are used
 * directly as pixels, while world space needs a projection or a ray. The hit test, bounding box
 * and centre build on GetScreenCorners, and the anchored-position helpers build on the
 * screen-to-local conversion. Failure is reported by returning false.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Climbs to the top without stopping, so the outermost Canvas wins and a nested one does not
// affect the render mode.
Canvas* RootCanvasOf(const RectTransform* rect) {
  Canvas* root = nullptr;
  for (Transform* t = rect ? rect->transform() : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

// The point where a ray meets the rectangle's plane, in the rectangle's space.
bool RayToLocal(const RectTransform* rect, const Ray& ray, Vector2& local) {
  Transform* t = rect->transform();
  Vector3 corners[4];
  // Also syncs the layout, so it has to run before t->position() is read for the plane.
  rect->GetWorldCorners(corners);
  Vector3 normal = Vector3::Cross(corners[1] - corners[0], corners[3] - corners[0]);
  // A rectangle with no width or height has no usable cross product; the Transform's forward axis
  // stands in.
  if (normal.sqrMagnitude() < 1e-12f) normal = t->forward();
  Plane plane(normal, t->position());
  float enter = 0;
  if (!plane.Raycast(ray, enter)) return false;
  Vector3 p = t->InverseTransformPoint(ray.GetPoint(enter));
  local = {p.x, p.y};
  return true;
}

bool InQuad(const Vector2 q[4], const Vector2& p) {
  // Convex quad, either winding: the point is on the same side of every edge.
  float sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vector2 a = q[i], b = q[(i + 1) % 4];
    float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // A point on an edge's line favours neither side, so points on the border count as inside.
    if (c == 0) continue;
    // The first non-zero side sets the sign to match. For the square (0,0), (0,10), (10,10),
    // (10,0), the point (5,5) gives -50 on each edge and is inside; (15,5) gives -150, -50, then
    // +50 and is rejected.
    if (sign == 0) {
      sign = c;
    } else if ((c > 0) != (sign > 0)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool RectTransformUtility::IsOnScreenSpace(const RectTransform* rect) {
  Canvas* c = RootCanvasOf(rect);
  return !c || c->renderMode() != RenderMode::WorldSpace;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screen,
                                                              Vector2& local) {
  // The ray starts far down the z axis so that rectangles at negative z still lie ahead of it.
  if (!rect || !IsOnScreenSpace(rect)) return false;
  // Screen-space UI looks straight down +z at pixel coordinates.
  return RayToLocal(rect, Ray({screen.x, screen.y, -100000.0f}, {0, 0, 1}), local);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screen,
                                                              const ScreenToRayFn& screenToRay, Vector2& local) {
  if (!rect) return false;
  if (IsOnScreenSpace(rect)) return ScreenPointToLocalPointInRectangle(rect, screen, local);
  if (!screenToRay) return false;
  return RayToLocal(rect, screenToRay(screen), local);
}

bool RectTransformUtility::GetScreenCorners(const RectTransform* rect, Vector2 out[4], const WorldToScreenFn& project) {
  if (!rect) return false;
  Vector3 w[4];
  rect->GetWorldCorners(w);
  if (IsOnScreenSpace(rect)) {
    for (int i = 0; i < 4; ++i) out[i] = {w[i].x, w[i].y};
    return true;
  }
  const WorldToScreenFn& fn = project ? project : UISystem::Get().worldToScreen();
  if (!fn) return false;
  for (int i = 0; i < 4; ++i) {
    Vector3 s = fn(w[i]);
    // One corner behind the camera fails the whole call; earlier corners may already be written to
    // out.
    if (s.z <= 0) return false;
    out[i] = {s.x, s.y};
  }
  return true;
}

// Axis-aligned, so a rotated rectangle gets a box larger than itself. Corners from (10,20) to
// (90,60) give {10, 20, 80, 40}.
bool RectTransformUtility::GetScreenRect(const RectTransform* rect, Rect& out, const WorldToScreenFn& project) {
  Vector2 c[4];
  if (!GetScreenCorners(rect, c, project)) return false;
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Tests the real quad rather than its bounding box, so the empty corners around a rotated
// rectangle do not count as hits.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screen) {
  Vector2 c[4];
  return GetScreenCorners(rect, c) && PointInQuad(c, screen);
}

bool RectTransformUtility::PointInQuad(const Vector2 quad[4], const Vector2& p) { return InQuad(quad, p); }

bool RectTransformUtility::ScreenCenter(const GameObject* go, Vector2& out) {
  auto* rect = go ? go->GetComponent<RectTransform>() : nullptr;
  Vector2 c[4];
  if (!GetScreenCorners(rect, c)) return false;
  // The midpoint of the bottom-left to top-right diagonal, taken after projection. A null object
  // or one without a RectTransform has already failed in GetScreenCorners.
  out = (c[0] + c[2]) * 0.5f;
  return true;
}

bool RectTransformUtility::ScreenToAnchoredPosition(const RectTransform* element, const Vector2& screen,
                                                    Vector2& anchored) {
  if (!element) return false;
  const RectTransform* parent = element->parentRect();
  Vector2 inParent;
  if (parent) {
    if (!ScreenPointToLocalPointInRectangle(parent, screen, inParent)) return false;
  } else {
    // Without a parent rectangle, the screen point is treated as a world point at z 0.
    Transform* p = element->transform()->parent();
    Vector3 l = p ? p->InverseTransformPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
    inParent = {l.x, l.y};
  }
  // Local position = anchor reference + anchored position.
  Vector2 now = element->anchoredPosition();
  // Read after anchoredPosition(), whose sync may move the Transform. Local 30 with anchored 20
  // puts the reference at 10, so a target of 110 in the parent becomes anchored 100.
  Vector3 local = element->transform()->localPosition();
  Vector2 ref{local.x - now.x, local.y - now.y};
  anchored = inParent - ref;
  return true;
}

bool RectTransformUtility::WorldToAnchoredPosition(const RectTransform* element, const Vector3& world,
                                                   const WorldToScreenFn& project, Vector2& anchored) {
  if (!element || !project) return false;
  Vector3 s = project(world);
  // Rejected here because a point behind the camera can still project to plausible x and y.
  if (s.z <= 0) return false;
  return ScreenToAnchoredPosition(element, {s.x, s.y}, anchored);
}

}  // namespace engine
