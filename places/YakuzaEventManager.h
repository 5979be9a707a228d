#pragma once
// The yakuza office: its boss, its spawned fighters and their respawn.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class YakuzaEventManager : public engine::Behaviour {
 public:
  static inline engine::Handle<YakuzaEventManager> Instance;

  bool EnterKumityoShitsu = false;
  bool EnterJimusyo = false;
  engine::Handle<engine::GameObject> Boss;
  int ObjCnt = 0;
  std::vector<engine::Handle<engine::GameObject>> Objs;
  bool WeaponYakuzaRespawnRunning = false;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Reset();
  void DestroyMob();
  void WeaponYakuzaRespawn();
  engine::Routine WeaponYakuzaRespawnRoutine();
};

}  // namespace game
