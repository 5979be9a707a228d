#pragma once
// The night-school skeletons and statues, 19:00 to midnight inside the school.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class HoneoManager : public engine::Behaviour {
 public:
  static inline engine::Handle<HoneoManager> Instance;

  int BeginTime = 68400;
  int EndTime = 86400;
  bool Showed = false;
  bool EventNoticeShowed = false;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void CharacterBeginCheck();
  void CharacterShow();
  void CharacterHide();
  engine::Routine CharacterShowRoutine();
};

}  // namespace game
