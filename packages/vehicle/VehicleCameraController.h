#pragma once
// A camera that follows a car: behind it with some lag, close behind it with
// none, or seated in it. NextCameraMode steps through them.
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

namespace packages::vehicle {

class VehicleCameraController : public engine::Behaviour {
 public:
  enum class Mode : int { SmoothFollow = 0, Chase = 1, Mounted = 2 };
  static constexpr int kModeCount = 3;
  static constexpr int ExecutionOrder = 100;  // after whatever moves the car this frame

  engine::Handle<engine::Transform> target;
  Mode mode = Mode::SmoothFollow;
  float distance = 6.5f;        // behind the car, m
  float height = 2.4f;          // above its origin, m
  float chaseDistance = 4.5f;
  float chaseHeight = 1.8f;
  float followRate = 4;         // 1/s: how quickly the smooth follow catches up
  float lookAhead = 1.2f;       // the point looked at, above the origin, m
  engine::Vector3 mountedOffset{0, 1.25f, 0.2f};  // the seat's eye in the car's frame

  void NextCameraMode();
  void SetMode(Mode m);
  // Straight to where the mode wants the camera (entering a car, a teleport).
  void ResetView();
  void LateUpdate() override;

 private:
  void Place(float blend);
  engine::detail::Fresh<bool> placed_ = false;
};

}  // namespace packages::vehicle
