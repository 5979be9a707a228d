#pragma once
// The path mover characters and rides use: StartMove sends the object along its
// path container at `speed`, optionally walking straight onto the path first;
// Stop halts it where it is. The settings are read when the move starts.
#include "packages/spline/SplineFollower.h"

namespace packages::spline {

class SplineMove : public SplineFollower {
 public:
  enum class LoopType {
    None = 0,      // one run, then it stops at the end (onEndReached)
    Loop = 1,      // round and round
    PingPong = 2,  // back and forth
  };

  SplineMove() { follow = false; }

  engine::Handle<PathContainer> pathContainer;
  float speed = 5.0f;  // metres per second
  LoopType loopType = LoopType::None;
  // Walk straight from where the object stands to the path's start, then follow it.
  bool moveToPath = false;
  // Start moving by itself when the object starts.
  bool onStart = false;

  void SetPath(PathContainer* path);
  void StartMove();
  void Stop();
  void Pause();
  void Resume();
  // Takes effect at once, also while moving.
  void ChangeSpeed(float value);
  bool isMoving() const { return follow || movingToPath_; }
  bool isMovingToPath() const { return movingToPath_; }

  void Start() override;
  void Update() override;

  static void RegisterMethods(engine::MethodTable& m) {
    m.Add("StartMove", &SplineMove::StartMove);
    m.Add("Stop", &SplineMove::Stop);
    m.Add("Pause", &SplineMove::Pause);
    m.Add("Resume", &SplineMove::Resume);
  }

 protected:
  void OnReachedEnd() override;
  void OnReachedBeginning() override;

 private:
  bool movingToPath_ = false;
  bool paused_ = false;
  bool pausedFollow_ = false;
  bool pausedToPath_ = false;
};

}  // namespace packages::spline
