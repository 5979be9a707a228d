#pragma once
// Carries its object along a list of points, one physics step at a time. It
// tests for arrival only every SkipFrame + 1 steps; in between an object that
// has reached its point waits on it.
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class ObjectMovePoint : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::Transform>> MovePoints;
  int pnum = 0;  // the point headed for
  float speed = 1;
  int SkipFrame = 10;
  int scnt = 0;
  bool Loop = false;
  bool LookAtNextPoint = false;

  void FixedUpdate() override;
  // Starts the run from the first point, unless one is under way.
  void MoveStart();

  static void RegisterMethods(engine::MethodTable& m) { m.Add("MoveStart", &ObjectMovePoint::MoveStart); }
};

}  // namespace game
