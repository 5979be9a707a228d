#pragma once
// The moth swarm at the convenience store, 15:30 to 17:00 while the player is
// inside (hostile characters on): the store's own moth and ten copies; the clerk
// complains, and killing every moth clears the trophy and earns her thanks.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "places/TimedEventManager.h"

namespace game {

class GaAI_GotoPoints : public TimedEventManager {
 public:
  using Points = std::vector<engine::Handle<engine::Transform>>;
  engine::Handle<engine::GameObject> GaObj;
  engine::Handle<engine::Transform> GaParentTrm;
  Points PosTen;  // ceiling: where the moths fly
  Points PosKabe1, PosKabe2, PosKabe3;  // walls: where they land
  static inline engine::Handle<GaAI_GotoPoints> Instance;
  // The store's damage volumes, off while the swarm is out.
  std::vector<engine::Handle<engine::Behaviour>> mShopDestroyTrigger;
  int Max = 10;
  engine::Handle<engine::GameObject> Clerk;
  std::vector<engine::Handle<engine::GameObject>> GaS;
  std::string AisatuBU;

  const char* EventName() const override { return "GaAI_GotoPoints"; }
  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Update() override;
  void CharacterBeginCheck() override;
  void CharacterShow();
  void CharacterHide() override;
  void OnCleared() override;
  void AisatuResetInvoke();

 private:
  engine::Routine CharacterShowRoutine();
  void ShopTriggers(bool on);
  // The store's moth's own place, taken at its first show.
  engine::Vector3 m_GaHome;
  bool m_HomeTaken = false;
  bool m_GreetingKept = false;
};

}  // namespace game
