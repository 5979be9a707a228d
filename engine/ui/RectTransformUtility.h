#pragma once
// Screen and world conversions for UI rectangles. Under screen-space canvases world units
// are screen pixels, so no camera is needed; world-space canvases take a projection from
// the caller (the main camera's WorldToScreenPoint and ScreenPointToRay).
#include <functional>

#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;
class GameObject;

// World point to screen pixels; z is the distance in front of the camera (<= 0 behind it).
using WorldToScreenFn = std::function<Vector3(const Vector3&)>;
// Screen pixels to a ray into the world.
using ScreenToRayFn = std::function<Ray(const Vector2&)>;

struct RectTransformUtility {
  // Whether the rectangle lies on a screen-space canvas (or is outside any canvas).
  static bool IsOnScreenSpace(const RectTransform* rect);

  // Screen point to a point in the rectangle's own space (relative to its pivot).
  // Screen-space canvases only; false otherwise.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screen, Vector2& local);
  // Any canvas: world-space ones need the ray; false when the ray misses the rectangle's plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screen,
                                                 const ScreenToRayFn& screenToRay, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screen);

  // The rectangle's corners on screen (bottom-left, top-left, top-right, bottom-right);
  // world-space canvases go through `project` (or the UI's world projection when empty).
  // False when there is no projection or a corner is behind the camera.
  static bool GetScreenCorners(const RectTransform* rect, Vector2 out[4], const WorldToScreenFn& project = {});
  // The bounding box of those corners.
  static bool GetScreenRect(const RectTransform* rect, Rect& out, const WorldToScreenFn& project = {});
  // Whether a point lies in a convex quad given in either winding.
  static bool PointInQuad(const Vector2 quad[4], const Vector2& p);
  // The centre of an object's rectangle on screen.
  static bool ScreenCenter(const GameObject* go, Vector2& out);

  // Overhead labels: the anchored position that puts `element`'s pivot over a world point,
  // for an element on a screen-space canvas. False (out untouched) when the point is behind
  // the camera.
  static bool WorldToAnchoredPosition(const RectTransform* element, const Vector3& world,
                                      const WorldToScreenFn& project, Vector2& anchored);
  // The same from a screen point.
  static bool ScreenToAnchoredPosition(const RectTransform* element, const Vector2& screen, Vector2& anchored);
};

}  // namespace engine
