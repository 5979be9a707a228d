/*
 * Keeps its place as a percent and moves it by converting to distance, adding the step, wrapping,
 * and converting back, so speed stays even however the points are spaced. Update() feeds Move(),
 * which stores the percent, then poses the object through ApplyMotion(), and only then notifies
 * the hooks and events, so listeners see the object in its new place.
 */
#include "packages/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace packages::spline {

using engine::Quaternion;
using engine::Vector3;

bool SplineFollower::HasPath() const {
  PathContainer* p = spline.get();
  return p && p->IsValid();
}

// Setting the flags here means that, with the Default wrap, a follower placed on an end raises no
// event for that end until it has left it and come back.
void SplineFollower::SetPercentWithoutMoving(double p) {
  percent_ = std::clamp(p, 0.0, 1.0);
  atEnd_ = percent_ >= 1.0;
  atBeginning_ = percent_ <= 0.0;
}

void SplineFollower::SetPercent(double p) {
  SetPercentWithoutMoving(p);
  ApplyMotion();
}

float SplineFollower::distance() const { return HasPath() ? spline->DistanceAtPercent(percent_) : 0.0f; }

void SplineFollower::SetDistance(float d) {
  if (!HasPath()) return;
  SetPercent(spline->PercentAtDistance(d));
}

void SplineFollower::Restart(double startPercent) {
  follow = true;
  SetPercent(startPercent);
}

SplineSample SplineFollower::result() const {
  if (!HasPath()) {
    SplineSample s;
    s.percent = percent_;
    return s;
  }
  return spline->Evaluate(percent_);
}

void SplineFollower::Start() {
  if (follow && HasPath()) ApplyMotion();
}

void SplineFollower::Update() {
  if (!follow || !HasPath()) return;
  float dt = engine::Time::deltaTime();
  if (dt <= 0 || followSpeed == 0) return;
  Move(followSpeed * dt);
}

void SplineFollower::Move(float delta) {
  if (!HasPath() || delta == 0) return;
  PathContainer* path = spline.get();
  const double length = path->CalculateLength();
  if (length <= 0) return;

  double d = path->DistanceAtPercent(percent_) + delta;
  bool reachedEnd = false, reachedBeginning = false;
  switch (wrapMode) {
    case Wrap::Default:
      if (d >= length) {
        d = length;
        reachedEnd = !atEnd_;
      } else if (d <= 0) {
        d = 0;
        reachedBeginning = !atBeginning_;
      }
      break;
    case Wrap::Loop:
      if (d >= length || d < 0) {
        reachedEnd = d >= length;
        reachedBeginning = d < 0;
        // With length 10, 23 becomes 3; -2 stays -2 under fmod and needs the added length to
        // become 8.
        d = std::fmod(d, length);
        if (d < 0) d += length;
      }
      break;
    case Wrap::PingPong:
      // A long step may bounce more than once.
      for (int i = 0; i < 64 && (d > length || d < 0); ++i) {
        if (d > length) {
          // With length 10, 23 reflects to -3 and then to 3: both ends are reported, and the
          // speed, negated twice, keeps its sign.
          d = 2 * length - d;
          reachedEnd = true;
        } else {
          d = -d;
          reachedBeginning = true;
        }
        followSpeed = -followSpeed;
      }
      // Covers a step so long that 64 bounces do not bring it into range.
      d = std::clamp(d, 0.0, length);
      break;
  }
  percent_ = path->PercentAtDistance(static_cast<float>(d));
  if (wrapMode == Wrap::Default) {
    atEnd_ = d >= length;
    atBeginning_ = d <= 0;
  }
  ApplyMotion();
  if (reachedEnd) {
    OnReachedEnd();
    onEndReached.Invoke();
  }
  if (reachedBeginning) {
    OnReachedBeginning();
    onBeginningReached.Invoke();
  }
}

void SplineFollower::ApplyMotion() {
  if (!HasPath()) return;
  SplineSample s = spline->Evaluate(percent_);
  // Running backward turns the whole frame, so an x offset changes to the other side of the path.
  Vector3 forward = followSpeed < 0 ? -s.forward : s.forward;
  Quaternion frame = Quaternion::LookRotation(forward, s.up);
  engine::Transform* t = transform();
  if (motion.applyPosition) t->SetPosition(s.position + frame * motion.offset);
  if (motion.applyRotation) t->SetRotation(frame * Quaternion::Euler(motion.rotationOffset));
}

}  // namespace packages::spline
