#pragma once
// A bed: its lying point, per-height poses, placement options and which of its
// places are taken.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class SleepObject : public engine::Behaviour {
 public:
  static constexpr int kHeightClasses = 8;

  engine::Handle<engine::Transform> SleepPosition;
  bool MoveInstant = false;
  bool IsKinematicON = false;
  bool Freeze = false;
  bool ParentSet = false;
  bool ColliderON = true;
  // PositionBig1 .. PositionCatButler.
  std::array<engine::Handle<engine::Transform>, kHeightClasses> PositionByHeight;
  bool TrophySitCheck = false;
  int ActionType = 0;
  int HowManyBed = 1;
  std::vector<bool> Sleeping;
  bool SleepNearDefender = false;
  std::vector<engine::Vector3> Pos;

  void Awake() override;

  bool CanSleep() const;
  // Marks places and returns the lying point for a body of that height class;
  // `place` gets the place the body holds (-1: none).
  engine::Transform* GetSitPosition(const engine::Vector3& position, int height, int* place = nullptr);
  void PosAdjust(int height, engine::Transform* trm);
  // Frees the place a body held when it gets up.
  void ReleasePlace(int place);

 private:
  void EnsurePlaces();
};

}  // namespace game
