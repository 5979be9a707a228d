#pragma once
// The night school, 19:00 to midnight: skeletons sit at desks, a skeleton and
// a plaster statue stand frozen until the player touches them, and a bronze
// statue wakes behind a door opened only at night (hostile characters on).
// Killing every skeleton and both statues clears two trophies.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "places/TimedEventManager.h"

namespace game {

class HoneoManager : public TimedEventManager {
 public:
  static inline engine::Handle<HoneoManager> Instance;

  engine::Handle<engine::GameObject> HoneoFreezeObj, TyoukokuFreezeObj;  // the decoys
  engine::Handle<engine::GameObject> HoneoObj, TyoukokuObj, BronzeObj;
  engine::Handle<engine::GameObject> DoorSyodouFuusa;  // the barrier before the bronze door, shown by day
  engine::Handle<engine::Transform> ParentTrm;
  std::vector<engine::Handle<engine::Transform>> ObjPoint;  // seats of the seated skeletons
  engine::Handle<engine::Transform> HoneoPoint, TyoukokuPoint, BronzePoint;
  // m_EnemyHealth holds the skeletons: HoneoObj first, then the seated copies.
  HealthList m_ZouHealth;  // plaster statue, then bronze statue
  int Max = 10;
  bool HoneoClear = false, ZouClear = false;
  std::vector<engine::Handle<engine::GameObject>> HoneoS;
  int BeginTime = 68400;
  int EndTime = 86400;
  engine::Handle<engine::GameObject> BronzeDoor;
  bool EventNoticeShowed = false;

  const char* EventName() const override { return "HoneoManager"; }
  bool Cleared() const override { return HoneoClear && ZouClear; }
  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Update() override;
  void CharacterBeginCheck() override;
  void CharacterShow();
  void CharacterHide() override;
  engine::GameObject* GetHoneoObj() const { return HoneoObj.get(); }

 private:
  engine::Routine CharacterShowRoutine();
  void BronzeDoorCollider(bool on);
};

// A frozen stand-in: a player touching it swaps it for the real body it hides.
class EnemyReplaceTrigger : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> ReplaceEnemy;
  bool ON = false;
  bool RigidbodyReset = false;

  void OnTriggerEnter(engine::Collider* other) override;
  // Disarms the decoy and puts the real body back under it.
  void Reset();
};

}  // namespace game
