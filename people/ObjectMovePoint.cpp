/*
 * Moves the object towards MovePoints[pnum] each physics step and goes on to the next point when
 * an arrival test passes. MoveStart enables it; running out of points without Loop disables it.
 */
#include "people/ObjectMovePoint.h"
#include "engine/core/Time.h"

namespace game {

void ObjectMovePoint::FixedUpdate() {
  // Also covers an empty list.
  if (pnum < 0 || pnum >= static_cast<int>(MovePoints.size())) {
    SetEnabled(false);
    return;
  }
  engine::Transform* target = MovePoints[static_cast<size_t>(pnum)].get();
  engine::Transform* t = transform();
  const float dt = engine::Time::fixedDeltaTime();
  if (target) {
    const engine::Vector3 goal = target->position();
    const engine::Vector3 at = engine::Vector3::MoveTowards(t->position(), goal, speed * dt);
    t->SetPosition(at);
    if (LookAtNextPoint) {
      const engine::Vector3 to = goal - at;
      if (to.sqrMagnitude() > 1e-8f)
        t->SetForward(engine::Vector3::RotateTowards(t->forward(), to.normalized(), speed / 20.0f * dt, 0.0f));
    }
  }
  // With SkipFrame 10, ten steps only count and the eleventh tests.
  if (scnt < SkipFrame) {
    ++scnt;
    return;
  }
  // The limit is a squared distance: 0.05 means about 0.22 units.
  scnt = 0;
  // A missing point counts as reached.
  if (target && (target->position() - t->position()).sqrMagnitude() >= 0.05f) return;
  ++pnum;
  if (pnum >= static_cast<int>(MovePoints.size())) {
    if (Loop) {
      pnum = 0;
    } else {
      SetEnabled(false);
    }
  }
}

void ObjectMovePoint::MoveStart() {
  if (pnum > 0) return;
  scnt = 0;
  pnum = 0;
  SetEnabled(true);
}

}  // namespace game
