#pragma once
// The hero show in the park, 17:00 to 21:00: villains at their markers, once
// per town load, and the lost White ranger's way out of the park.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "places/TimedEventManager.h"

namespace game {

class ChatEvent;

class SentaiManager : public TimedEventManager {
 public:
  static inline engine::Handle<SentaiManager> Instance;

  std::string EnemyFilePath = "Enemy/taitsu";
  engine::Handle<engine::Transform> RangerWhiteTrm, RangerYellowTrm;
  // One villain per marker, in order.
  std::vector<engine::Handle<engine::Transform>> EnemyTrms;
  engine::Handle<engine::Transform> EnemyParent;
  bool EventBegined = false;
  std::string ResetStrWhite, ResetStrYellow;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void OnDestroy() override { engine::ReleaseInstance(this, Instance); }

  const char* EventName() const override { return "SentaiManager"; }
  // Out from the show until its first hide (Showed stays set after it).
  bool Active() const override { return Showed && !m_Over; }
  // The villains out now (Enemy[0] is the one the others are copied from).
  const BodyList& Enemy() const { return m_Spawned; }

  void CharacterBeginCheck() override;
  void CharacterShow();
  void CharacterHide() override;
  engine::Routine CharacterShowRoutine();
  // Every active villain attacks the player.
  void EnemyChangeAttackMode();

 private:
  bool m_Over = false;
};

// The park's exit for the lost White ranger: reaching it turns the villains on
// the player and clears the lost-person trophy.
class SentaiMaigoExitTrigger : public engine::Behaviour {
 public:
  engine::Handle<ChatEvent> RangerYellowChat;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
