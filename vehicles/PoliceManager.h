#pragma once
// The town's police: sends standing officers after an attacker, keeps the
// dispatch budget and removes dead officers far from the player.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class PoliceManager : public engine::Behaviour {
 public:
  static constexpr float NearDistanceSq = 200.0f;
  static constexpr float ClearDistanceSq = 800.0f;

  static inline engine::Handle<PoliceManager> Instance;

  int PoliceCntMax = 4;
  int PoliceCnt = 4;
  // Officers made by the dispatch, oldest first.
  std::vector<engine::Handle<engine::GameObject>> PoliceObjs;
  engine::Handle<engine::GameObject> PoliceManLive;
  engine::Handle<engine::GameObject> PoliceWomanLive;

  void Awake() override { engine::ClaimInstance(this, Instance); }

  void ResetPoliceMaxCnt() { PoliceCnt = PoliceCntMax; }
  void ClearPolice();
  // Every living officer (with `near`, those within squared distance 200 of the
  // player) chases `attacker`; true when any did.
  bool KeikanChase(bool near, engine::GameObject* attacker);
  void ChangeChaseMode(engine::GameObject* obj, engine::GameObject* attacker);
};

}  // namespace game
