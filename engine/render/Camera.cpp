/*
 * Keeps a shared list of enabled cameras and converts points between world, viewport and screen.
 * Enabling and disabling edit the list, and the static lookups read it. Screen conversions go
 * through viewport ones, which pass through a camera space with z forward; the matrices instead
 * look down -z. Results follow the current transform and screen size, as nothing is cached.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
std::vector<Camera*>& Listed() {
  static std::vector<Camera*> cameras;
  return cameras;
}
constexpr float kTiny = 1e-6f;
}  // namespace

// The list holds raw pointers, so a camera destroyed while still listed has to take itself out or
// later lookups would read freed memory.
Camera::~Camera() {
  if (listed_) std::erase(Listed(), this);
}

void Camera::OnEnable() {
  if (listed_) return;
  auto& l = Listed();
  // Inserting at the lower bound keeps the list sorted whatever order cameras are enabled in: with
  // orders 1 and 3 listed, 2 goes between them. main() relies on this to return the earliest.
  auto it = std::lower_bound(l.begin(), l.end(), this, [](const Camera* a, const Camera* b) {
    return a->creationOrder() < b->creationOrder();
  });
  l.insert(it, this);
  listed_ = true;
}

void Camera::OnDisable() {
  if (!listed_) return;
  std::erase(Listed(), this);
  listed_ = false;
}

Camera* Camera::main() {
  for (Camera* c : Listed()) {
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Listed(); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  // Zero or less means no override, so the ratio follows the screen; a screen of zero height gives
  // 1 instead of a division by zero.
  if (aspect_ > 0.0f) return aspect_;
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic) {
    float h = orthographicSize;
    return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * Mathf::Deg2Rad, a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // Unit scale keeps the object's own scale out of the view, so depths stay in world units.
  Matrix4x4 m = TRS(transform()->position(), transform()->rotation(), Vector3::one());
  m[2] = -m[2];  // view space looks down -z
  return m;
}

Matrix4x4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform* t = transform();
  Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
  float halfH, halfW;
  if (orthographic) {
    halfH = orthographicSize;
    halfW = halfH * aspect();
  } else {
    // Keeps the divisor off zero without changing its sign. The returned z is the unclamped one,
    // negative for points behind the camera, whose x and y come out mirrored.
    float z = std::fabs(local.z) < kTiny ? (local.z < 0 ? -kTiny : kTiny) : local.z;
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    halfH = tanHalf * z;
    halfW = halfH * aspect();
  }
  return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

Vector3 Camera::ViewportToLocal(const Vector3& v) const {
  // A perspective view widens with depth: at 60 degrees and z = 10 the half height is about 5.77,
  // so viewport y = 1 maps to 5.77 and y = 0.5 to 0.
  float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * v.z;
  float halfW = halfH * aspect();
  return {(2.0f * v.x - 1.0f) * halfW, (2.0f * v.y - 1.0f) * halfH, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const Transform* t = transform();
  return t->position() + t->rotation() * ViewportToLocal(v);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  float w = static_cast<float>(std::max(1, pixelWidth()));
  float h = static_cast<float>(std::max(1, pixelHeight()));
  return {s.x / w, s.y / h, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  const Transform* t = transform();
  Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  // Orthographic rays are all parallel; perspective ones fan out from the camera, which needs a
  // near distance above zero to give a direction.
  Vector3 dir = orthographic ? t->forward() : (origin - t->position());
  return Ray(origin, dir);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
