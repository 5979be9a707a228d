#pragma once
// A lightweight placeholder for a hidden crowd member: it walks the member's
// patrol by elapsed game time and steps its timetable, and when a camera sees
// it the member takes its place and it hides itself.
#include "engine/core/GameObject.h"
#include "people/ActionMode.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"

namespace packages::controller {
class Health;
}

namespace game {

class CharacterAI_Set;

class IsRenderedDummy : public engine::Behaviour {
 public:
  // The placeholder walks the brain's speed times this.
  static constexpr float SpeedScale = 10.0f;

  engine::Handle<engine::GameObject> MobObj;
  bool _isRendered = false;
  engine::Handle<CharacterAI> m_CharacterAI;
  engine::Handle<CharacterAI_Time> m_AI_time;
  engine::Handle<CharacterAI_Set> m_AI_set;
  engine::Handle<packages::controller::Health> m_Health;
  float LastTime = 0;
  float ElapsedTime = 0;
  // Copies of the member's brain for display.
  int isPatroled = -1;
  bool PatrolEnd = false;
  CharacterAI::MoveMode isMoveMode = CharacterAI::MoveMode::None;
  ActionMode isActionMode = ActionMode::None;
  CharacterAI_Time::NextMoveListRef watch_nextMove;
  ActionMode isActionModeBU = ActionMode::None;

  void OnEnable() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  void PositionUpdate();
  void LastTimeUpdate();

 private:
  bool looked_ = false;
};

}  // namespace game
