#pragma once
// A view into the scene: projection settings, per-layer cull distances and the
// conversions between world, viewport and screen. Screen points are pixels
// from the bottom-left corner; viewport points run 0..1 the same way; the z of
// both is the distance in front of the camera in world units.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/Frustum.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  Camera() = default;
  ~Camera() override;

  void OnEnable() override;
  void OnDisable() override;

  // The first enabled camera, by creation order, on an active object tagged
  // "MainCamera"; null when there is none.
  static Camera* main();
  // Enabled cameras on active objects, by creation order.
  static const std::vector<Camera*>& allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height
  float depth = 0.0f;
  int32_t cullingMask = kAllLayers;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  // Per layer: 0 culls at the far clip, above 0 at that distance.
  std::array<float, 32> layerCullDistances{};
  // Name of the texture this camera draws into; empty draws to the screen.
  std::string targetTexture;

  // Width over height: the screen's unless set.
  float aspect() const;
  void SetAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0.0f; }
  int pixelWidth() const;
  int pixelHeight() const;

  // For the front end: view space looks down -z (the OpenGL convention), clip
  // space runs -1..1 in z.
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Frustum frustum() const { return Frustum::FromMatrix(projectionMatrix() * worldToCameraMatrix()); }

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // Rays start on the near plane.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

 private:
  // Point in camera space (x right, y up, z forward) for a viewport point.
  Vector3 ViewportToLocal(const Vector3& viewport) const;

  float aspect_ = 0.0f;
  detail::Fresh<bool> listed_ = false;
};

}  // namespace engine
