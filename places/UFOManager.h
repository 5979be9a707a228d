#pragma once
// The UFO at night, 20:00 to 03:00: it appears at a random one of its points
// in the sky; shooting it down clears the UFO trophy.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "places/TimedEventManager.h"

namespace game {

class UFOManager : public TimedEventManager {
 public:
  static inline engine::Handle<UFOManager> Instance;

  // The UFO (with its flight brain, health and rigid body).
  engine::Handle<engine::GameObject> UFOObj;
  engine::Handle<engine::GameObject> RobotObj;
  engine::Handle<engine::Transform> ParentTrm;
  // The points in the sky it appears at and flies between.
  std::vector<engine::Handle<engine::Transform>> UFO_RandomPoint;
  std::vector<engine::Handle<engine::GameObject>> RobotS;
  HealthList m_Health;
  int Max = 10;
  bool GameClear = false;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void OnDestroy() override { engine::ReleaseInstance(this, Instance); }
  void Update() override;

  const char* EventName() const override { return "UFOManager"; }
  bool Cleared() const override { return GameClear; }

  void CharacterBeginCheck() override;
  void CharacterShow();
  void CharacterHide() override;
  engine::Routine CharacterShowRoutine();
  // A point of UFO_RandomPoint drawn uniformly; null when there is none.
  engine::Transform* RandomPoint() const;
};

}  // namespace game
