#pragma once
// Sends a body along the school's entrance path ("SchoolIN1") on request.
#include "engine/core/GameObject.h"

namespace packages::spline {
class SplineMove;
}

namespace game {

class CharacterAI;

class MobWayPointSearch : public engine::Behaviour {
 public:
  static constexpr const char* PathName = "SchoolIN1";
  static constexpr float PathSpeed = 3;

  engine::Handle<CharacterAI> m_Character;
  engine::Handle<packages::spline::SplineMove> m_splineMove;

  void Awake() override;
  void NextWayPoint();

  static void RegisterMethods(engine::MethodTable& m) { m.Add("NextWayPoint", &MobWayPointSearch::NextWayPoint); }
};

}  // namespace game
