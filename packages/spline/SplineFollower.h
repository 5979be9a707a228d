#pragma once
// Moves its object along a path at a speed in metres per second, every frame
// in scaled time.
#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "packages/spline/PathContainer.h"
#include "packages/spline/SplineEvent.h"

namespace packages::spline {

class SplineFollower : public engine::Behaviour {
 public:
  enum class Wrap {
    Default,   // stops at the end it runs into
    Loop,      // comes round to the other end and goes on
    PingPong,  // turns back at each end (followSpeed changes sign)
  };
  struct Motion {
    bool applyPosition = true;
    bool applyRotation = true;  // faces the way it travels
    // In the path's frame at the point: x right, y up, z along the path.
    engine::Vector3 offset;
    engine::Vector3 rotationOffset;  // Euler degrees, after facing the path
  };

  engine::Handle<PathContainer> spline;
  float followSpeed = 1.0f;  // negative runs toward the beginning
  bool follow = true;
  Wrap wrapMode = Wrap::Default;
  Motion motion;
  // Fired when the follower arrives at (or, looping, passes) an end.
  SplineEvent onEndReached;
  SplineEvent onBeginningReached;

  double percent() const { return percent_; }
  // Puts the follower at percent (0..1) at once.
  void SetPercent(double p);
  float distance() const;
  void SetDistance(float d);
  // Back to `startPercent` and following.
  void Restart(double startPercent = 0.0);
  // Moves along the path by `distance` metres now (negative: backward), with
  // the wrap mode and the end events.
  void Move(float distance);
  // The point of the path the follower is at.
  SplineSample result() const;

  void Start() override;
  void Update() override;

 protected:
  // Hooks for movers built on the follower; called before the end events fire.
  virtual void OnReachedEnd() {}
  virtual void OnReachedBeginning() {}
  void ApplyMotion();
  bool HasPath() const;
  // Sets the percent without moving the object.
  void SetPercentWithoutMoving(double p);

 private:
  double percent_ = 0.0;
  bool atEnd_ = false;        // Default wrap: arrived at the end already
  bool atBeginning_ = false;  // Default wrap: arrived at the beginning already
};

}  // namespace packages::spline
