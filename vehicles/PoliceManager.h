#pragma once
// The town's police: sends standing officers after an attacker, sends waves
// of patrol cars and new officers when an officer dies or a report finds
// nobody to send, keeps the daily wave budget and removes dead officers far
// from the player.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

namespace game {

class PoliceManager : public engine::Behaviour {
 public:
  static constexpr float NearDistanceSq = 200.0f;
  static constexpr float ClearDistanceSq = 800.0f;
  // A dead officer is sent again once its ragdoll has lain this long.
  static constexpr float ReuseRagdollCount = 5.0f;
  static constexpr float WomanDelay = 1.5f;
  // Officers of the open town stand this far to the right of the car points.
  static constexpr float OpenTownOfficerSide = 4.0f;
  // The police box's ground: the box's own arrival points inside it (bounds exclusive).
  static constexpr float KobanMinX = 59.3f, KobanMaxX = 115.0f, KobanMinZ = -191.0f, KobanMaxZ = -117.0f;

  static inline engine::Handle<PoliceManager> Instance;

  // Patrol cars for the waves: a car is free while its object is inactive.
  std::vector<engine::Handle<engine::GameObject>> PatoCars;
  // Inactive templates of a male and a female officer, and the parent of the clones.
  engine::Handle<engine::GameObject> PoliceMan;
  engine::Handle<engine::GameObject> PoliceWoman;
  engine::Handle<engine::GameObject> PoliceParent;
  // Arrival points: 0 and 1 the cars; at the school and the box 2 the man, 3 the woman.
  std::vector<engine::Handle<engine::Transform>> SpawnPoint;
  std::vector<engine::Handle<engine::Transform>> SpawnPointSchool;
  std::vector<engine::Handle<engine::Transform>> SpawnPointKoban;
  int PoliceCntMax = 4;
  // The wave budget: each wave call spends one; a wave comes while it stays at 1 or more.
  int PoliceCnt = 4;
  int PolicePoolCnt = 0;
  int PoolMax = 3;
  // Whether a police-box report refilled the budget since the daily reset.
  bool ReportRefilled = false;
  // Officers made by the dispatch, oldest first.
  std::vector<engine::Handle<engine::GameObject>> PoliceObjs;
  engine::Handle<engine::GameObject> Attacker;
  // The town's own standing man and woman officer (the popularity tally counts them).
  engine::Handle<engine::GameObject> PoliceManLive;
  engine::Handle<engine::GameObject> PoliceWomanLive;

  // The four points of a wave: two cars, the man, the woman; a point may be missing.
  struct WavePoints {
    engine::Vector3 car[2];
    engine::Quaternion carRot[2];
    bool hasCar[2] = {false, false};
    engine::Vector3 man, woman;
    engine::Quaternion manRot, womanRot;
    bool hasMan = false, hasWoman = false;
  };

  void Awake() override { engine::ClaimInstance(this, Instance); }
  // Takes the live man and woman from the town's standing officers when unset.
  void Start() override;

  void ResetPoliceMaxCnt();
  void ClearPolice();
  // Every living officer (with `near`, those within squared distance 200 of the
  // player) chases `attacker`; true when any did.
  bool KeikanChase(bool near, engine::GameObject* attacker);
  void ChangeChaseMode(engine::GameObject* obj, engine::GameObject* attacker);
  // The next reinforcement wave against `attacker`, while the budget lasts.
  void PoliceDie(engine::GameObject* attacker);
  // A fleeing victim of the player reported at the box: refills the budget
  // once a day, then sends the near officers, else a wave.
  void PoliceReport(engine::GameObject* attacker);
  // The points of a wave by where the player is.
  WavePoints ChoosePoints() const;
  // Sends every free patrol car after `attacker`; true when any went.
  bool PatoCarMake(engine::GameObject* attacker, const WavePoints& points);
  void RepairPatoCar(engine::GameObject* cobj);
  engine::GameObject* PoliceManMake(const engine::Vector3& at);
  engine::GameObject* PoliceWomanMake(const engine::Vector3& at);
  void ChatSet(engine::GameObject* obj);
  // Patrol cars out on a wave (active) and the dispatch's officers on duty (active and alive).
  int PatrolCarsOut() const;
  int OfficersOut() const;

 private:
  engine::GameObject* OfficerMake(engine::GameObject* tmpl, const engine::Vector3& at, bool man);
  engine::Routine OfficerRoutine(WavePoints points);
};

// The volume at the police box that catches victims fleeing from the player.
class PoliceRunawayKobanTrigger : public engine::Behaviour {
 public:
  static constexpr float Debounce = 3.0f;
  // Time of the last report; a first report needs no wait.
  float cnttime = -Debounce - 1.0f;
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
