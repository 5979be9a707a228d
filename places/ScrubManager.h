#pragma once
// The collection quest: ten lost figures spread over the town, counted as the
// player touches them, and ten celebration figures once all are brought back.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

namespace game {

class ScrubManager : public engine::Behaviour {
 public:
  static inline engine::Handle<ScrubManager> Instance;
  static constexpr const char* TemplatePath = "Character/ScrubChan";
  static constexpr float SpawnStep = 0.05f;

  int MaxScrub = 10;
  int CollectedScrub = 0;
  engine::Handle<engine::GameObject> ScrubObj;
  std::vector<engine::Handle<engine::Transform>> SpawnPoints;
  std::vector<engine::Handle<engine::GameObject>> Sobjs;
  std::vector<engine::Handle<engine::Transform>> ScrubWalkPoints;
  std::vector<engine::Handle<engine::Transform>> ScrubClearPoint;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void OnDestroy() override { engine::ReleaseInstance(this, Instance); }

  void StartMakeScrub();
  void AddScrub();
  bool ClearCheck();
  void ClearShowScrub();
  void ScrubFridgeWalk();
  void HideInvoke();
  // A solid collider of the player: what collects a figure or trips a volume.
  static bool IsPlayerSolid(const engine::Collider* c);
  static void RegisterMethods(engine::MethodTable& m) { m.Add("HideInvoke", &ScrubManager::HideInvoke); }

 private:
  engine::Routine MakeScrub();
  engine::Routine ShowScrubEnd();
  engine::GameObject* Template();
  void ShowCount();
  void ApplyRow(engine::GameObject* figure, int i);
};

// Near the fourth figure's spot: the player coming by makes it walk off.
class ScrubWalkON : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
