#pragma once
// Angry people coming out of smashed buildings: construction workers and the
// Momo gang. Breaking certain pieces starts the gang attack: snipers take
// their posts, the boss climbs his tower and more members keep coming while he
// lives.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Instance.h"
#include "places/TimedEventManager.h"

namespace game {

class BuildingBreakManager : public TimedEventManager {
 public:
  static inline engine::Handle<BuildingBreakManager> Instance;

  enum Kind : int { Worker = 0, Member = 1, Boss = 2 };
  static constexpr float kBossNearSqr = 22000.0f;
  static constexpr float kWorkerSweep = 30.0f;
  static constexpr float kShoutSeconds = 50.0f;
  static constexpr float kShoutDistance = 30.0f;

  // Body templates by kind (1 member, 2 boss); hidden at start.
  std::array<engine::Handle<engine::GameObject>, 3> CharaObj;
  std::string SagyoinFilePath = "Enemy/sagyouin";
  engine::Handle<engine::Transform> SpawnPoint;
  std::vector<engine::Handle<engine::GameObject>> DestroyObj;
  std::vector<engine::Handle<engine::GameObject>> SagyoinObj;
  bool MomogumiShowed = false;
  std::vector<engine::Handle<engine::Transform>> MomogumiPoints;
  engine::Handle<engine::Transform> KumityouMomoPoints;
  std::vector<engine::Handle<engine::Transform>> MomogumiAddPoints;
  engine::Handle<engine::GameObject> KumityoObj;
  engine::Handle<engine::Transform> YakuzaParent;
  // Living fighters of the gang.
  int MomogumiCnt = 0;
  int MomogumiMax = 20;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Start() override;

  // Listed as out while the gang attack runs (its boss alive).
  const char* EventName() const override { return "BuildingBreakManager"; }
  bool Active() const override { return MomogumiShowed && !BossDead(); }
  // Started by breaks and the scene's hook, not by the clock.
  void CharacterBeginCheck() override {}
  void CharacterHide() override { DestroyMob(); }

  // One person, when the hostile characters are switched on.
  void StartEvent(engine::GameObject* attacker, engine::Transform* point, bool sniper, int kind);
  engine::GameObject* MakeMob(engine::GameObject* attacker, engine::Transform* point, bool sniper, int kind);
  void MomogumiVisible();
  void DestroySagyoinInvoke();
  void MessageBossInvoke();
  void MomogumiAddInvoke();
  void KumityouVisibleInvoke();
  void DestroyMob();

  // The boss was made and is down.
  bool BossDead() const;
};

// The hook the scene binds to start the gang attack; the number is ignored.
class Event_MomogumiAtackStart : public engine::Behaviour {
 public:
  static void RegisterMethods(engine::MethodTable& m);
  void AttackStart(int);
};

}  // namespace game
