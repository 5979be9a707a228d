/*
 * Drives the follower through three flags: movingToPath_ while the object walks straight to its
 * start point, follow while it runs along the path, and paused_ while the other two are saved and
 * cleared. StartMove() copies the settings into the follower's own fields; Update() handles the
 * walk itself and otherwise leaves the frame to SplineFollower.
 */
#include "packages/spline/SplineMove.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace packages::spline {

using engine::Quaternion;
using engine::Vector3;

void SplineMove::SetPath(PathContainer* path) {
  pathContainer = path;
  spline = path;
}

void SplineMove::StartMove() {
  PathContainer* path = pathContainer.get();
  if (!path || !path->IsValid()) {
    engine::Debug::LogWarning("SplineMove on " + gameObject()->name + ": no path to move along.");
    return;
  }
  spline = path;
  followSpeed = speed;
  wrapMode =
      loopType == LoopType::Loop ? Wrap::Loop : (loopType == LoopType::PingPong ? Wrap::PingPong : Wrap::Default);
  paused_ = false;
  const double startPercent = speed < 0 ? 1.0 : 0.0;
  if (moveToPath) {
    // The path begins where the walk onto it ends.
    follow = false;
    movingToPath_ = true;
    SetPercentWithoutMoving(startPercent);
  } else {
    movingToPath_ = false;
    follow = true;
    SetPercent(startPercent);
  }
}

void SplineMove::Stop() {
  follow = false;
  movingToPath_ = false;
  paused_ = false;
}

void SplineMove::Pause() {
  // A second Pause() would overwrite the saved flags with false, and Resume() would then restart
  // nothing.
  if (paused_ || !isMoving()) return;
  paused_ = true;
  pausedFollow_ = follow;
  pausedToPath_ = movingToPath_;
  follow = false;
  movingToPath_ = false;
}

void SplineMove::Resume() {
  if (!paused_) return;
  paused_ = false;
  follow = pausedFollow_;
  movingToPath_ = pausedToPath_;
}

void SplineMove::ChangeSpeed(float value) {
  // Keep the current direction of a ping-pong run.
  bool backward = followSpeed < 0;
  bool wasBackward = speed < 0;
  speed = value;
  // On the way back of a ping-pong run with speed 5 and followSpeed -5, a new value of 3 gives -3.
  followSpeed = (backward != wasBackward) ? -value : value;
}

void SplineMove::Start() {
  if (onStart) StartMove();
}

void SplineMove::Update() {
  if (!movingToPath_) {
    SplineFollower::Update();
    return;
  }
  PathContainer* path = spline.get();
  if (!path || !path->IsValid()) {
    movingToPath_ = false;
    return;
  }
  float dt = engine::Time::deltaTime();
  if (dt <= 0) return;
  engine::Transform* t = transform();
  Vector3 goal = path->EvaluatePosition(percent());
  Vector3 pos = t->position();
  Vector3 to = goal - pos;
  float step = std::fabs(speed) * dt;
  // Arrival is tested before stepping, so a step cannot overshoot the goal; SetPercent() then
  // applies the path's own pose, and the rest of this frame's step is dropped.
  if (to.magnitude() <= step + 1e-4f) {
    movingToPath_ = false;
    follow = true;
    SetPercent(percent());
    return;
  }
  Vector3 dir = to.normalized();
  if (motion.applyPosition) t->SetPosition(pos + dir * step);
  if (motion.applyRotation) t->SetRotation(Quaternion::LookRotation(dir) * Quaternion::Euler(motion.rotationOffset));
}

void SplineMove::OnReachedEnd() {
  // Runs before onEndReached fires, so a listener that calls StartMove() is not stopped again
  // afterwards.
  if (loopType == LoopType::None && followSpeed >= 0) follow = false;
}

void SplineMove::OnReachedBeginning() {
  if (loopType == LoopType::None && followSpeed < 0) follow = false;
}

}  // namespace packages::spline
