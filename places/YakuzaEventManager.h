#pragma once
// The yakuza office raid: the patrol outside, the hall wave, the office and the
// boss's room filled as the player walks in, the jail shown while inside, the
// office's weapon pickups, and the daily reset.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class CharacterHealth;

class YakuzaEventManager : public engine::Behaviour {
 public:
  enum class Place : int { Out = 0, Genkan = 1, Hiroma = 2, Jimusyo = 3, Rouya = 4, Kumityo = 5 };
  // Raid yakuza kept between two daily resets; a full table makes no more.
  static constexpr int kMaxRaidYakuza = 50;

  engine::Handle<engine::GameObject> YakuzaObj;
  engine::Handle<engine::GameObject> KumityouObj;
  std::vector<engine::Handle<engine::GameObject>> YakuzaObj_Rouya;
  std::vector<engine::Handle<engine::Transform>> SpawnPointHiroma;
  std::vector<engine::Handle<engine::Transform>> SpawnPointJimusyo;
  std::vector<engine::Handle<engine::Transform>> SpawnPointKumityouShitsu;
  engine::Handle<engine::Transform> YakuzaParent;
  static inline engine::Handle<YakuzaEventManager> Instance;
  bool EnterKumityoShitsu = false;
  bool EnterJimusyo = false;
  engine::Handle<CharacterHealth> m_HealthKumityo;
  std::array<engine::Handle<engine::GameObject>, kMaxRaidYakuza> DestroyObj;
  int ObjCnt = 0;
  std::vector<engine::Handle<engine::GameObject>> YakuzaWeapons;
  bool WeaponRespawnBegin = false;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Start() override;
  // The manager's own volume in front of the hall.
  void OnTriggerEnter(engine::Collider* other) override;

  void MakeYakuzaPatrol();
  void Yakuza_SetActive(Place place);
  void YakuzaRouya_SetActive(bool on);
  void YakuzaAIChangeToAttackerStart();
  void WeaponYakuzaRespawn();
  void Reset();
  void DestroyMob();
  void DestroyAI();

  // Raid yakuza alive in the table now.
  int RaidCount() const;

 private:
  engine::Routine MakeMob(Place place);
  engine::Routine YakuzaAIChangeToAttacker();
  engine::Routine WeaponYakuzaRespawnStart();
  // One raid yakuza at `at`, in the next free slot; null when the table is full.
  engine::GameObject* MakeOne(const engine::Vector3& at);
  void Attack(engine::GameObject* yakuza, bool targetPlayer);
};

// A room's volume: tells the raid which room the player (or a car) enters or leaves.
class YakuzaEventAreaTrigger : public engine::Behaviour {
 public:
  enum class TriggerType : int { Enter = 0, Exit = 1 };
  TriggerType triggerType = TriggerType::Enter;
  YakuzaEventManager::Place Area = YakuzaEventManager::Place::Out;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
