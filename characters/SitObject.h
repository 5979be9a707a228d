#pragma once
// A seat: its seat points, its pose, placement options and which of its seats
// are reserved (taken by a body on its way) and claimed (sat on).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class SitObject : public engine::Behaviour {
 public:
  // Sit.CharacterHeightTypeID, in the order of the per-class poses.
  static constexpr int kHeightClasses = 8;

  engine::Handle<engine::Transform> SitPosition;
  bool MoveInstant = false;
  bool IsKinematicON = false;
  bool Freeze = false;
  bool ParentSet = false;
  bool ParentSet_SitPosition = false;
  bool CameraBehind = false;
  bool ColliderON = true;
  bool FallON = true;
  bool HairPhysicsOFF = false;
  bool FreeFallPose = false, SeizaPose = false, SankakuMokubaPose = false, DenkiIsuPose = false,
       KousokuPose = false, HaritukePose = false, DrivePassengerSeatPose = false, SisoPose = false;
  bool ScaleReset = false;
  // PositionBig1 .. PositionCatButler.
  std::array<engine::Handle<engine::Transform>, kHeightClasses> PositionByHeight;
  bool TrophySitCheck = false;
  int ActionType = 0;
  int HowManyChair = 1;
  std::vector<bool> Sitting;
  std::vector<engine::Handle<engine::Transform>> SitPoints;
  std::vector<engine::Vector3> SitPointsBU;
  std::vector<bool> SittingON;
  bool SitNearDefender = false;
  std::vector<engine::Vector3> Pos;
  bool SitEventON = false;
  bool SitEventInstantON = false;
  // The seat's event, fired with 0.
  std::function<void(int)> m_Event;
  // Told when a body takes one of its seats (true) and when it gets up (false):
  // a ride counts its riders here, seen or not.
  std::function<void(engine::GameObject*, bool)> m_Riders;

  void Awake() override;
  // Gives the object these seat points (one seat each) and sets its seats up anew.
  void SetSitPoints(const std::vector<engine::Transform*>& points);

  // Reserves a seat and returns its seat point; null when a pick-free request
  // finds every seat reserved. `reserved` gets the seat index (-1: none).
  engine::Transform* GetSitPosition(int height, bool pickFree, int seat, int* reserved = nullptr);
  engine::Transform* PosAdjust(int height, int seat);
  bool CanSit() const;
  bool isSitting() const;
  // The first seat reserved but not yet claimed, now claimed; -1 when none.
  int GetSittingNum();
  // Marks a seat reserved and claimed by the body that reserved it.
  void ClaimSeat(int seat);
  void ResetSittingNum(int seat);
  void SitEventStart();

 private:
  void EnsureSeats();
};

}  // namespace game
