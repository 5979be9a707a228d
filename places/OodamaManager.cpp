/*
 * Runs the ball game from its triggers. The start trigger calls GameStart, which lines up the
 * characters and shows the score panel; a goal trigger calls Goal, which scores, updates the text
 * and lines them up again. Goal also sets a latch that Watch runs down each frame, and until then
 * further goals are ignored.
 */
#include "places/OodamaManager.h"

#include <string>

#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "places/SyogaibutuManager.h"

namespace game {

void OodamaManager::Update() {
  if (engine::GameObject* player = SegwayField::PlayerBody())
    Watch(player->transform()->position(), engine::Time::deltaTime());
}

void OodamaManager::Watch(const engine::Vector3& p, float dt) {
  if (SegwayField::Inside(p) && Checked < 0) Refresh();
  // The latch runs only while there is a player body, since Update does not call Watch without
  // one.
  if (Goaled && GoalWait > 0) {
    GoalWait -= dt;
    if (GoalWait <= 0) Goaled = false;
  }
}

void OodamaManager::GameStart() {
  if (engine::GameObject* s = StartTrigger.get()) s->SetActive(false);
  CharacterSet(2, 2);
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    if (engine::GameObject* panel = sm->m_CanvasScore.get()) panel->SetActive(true);
}

void OodamaManager::Goal(int ab) {
  // Several bodies can enter a goal together, and only the first counts: at 2 - 1 a goal for B
  // gives 2 - 2, and another half a second later changes nothing.
  if (Goaled) return;
  if (ab == 1)
    ++scoreB;
  else
    ++scoreA;
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    if (engine::Text* text = sm->m_CanvasScoreText.get())
      text->SetText(std::to_string(scoreA) + " - " + std::to_string(scoreB));
  Goaled = true;
  GoalWait = kGoalLatch;
  CharacterSet(2, 2);
}

void OodamaManager::Refresh() {
  if (engine::GameObject* s = StartTrigger.get()) s->SetActive(true);
}

void OodamaManager::RestartAfterGoal() { CharacterSet(2, 2); }

void OodamaManager::ResetObj() {
  scoreA = scoreB = 0;
  Goaled = false;
  GoalWait = 0;
  Checked = -1;
}

void OodamaManager::End() {
  ResetObj();
  gameObject()->SetActive(false);
}

void OodamaManager::CharacterSet(int c, int r) { SegwayField::CharacterSet(c, r, StartPoint); }

void SoccerGoalTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger()) return;
  engine::GameObject* body = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
  // Goals are scored by bodies, the player or a character, entering the volume.
  if (!body || (!body->CompareTag("Player") && !body->CompareTag("Character 1"))) return;
  if (OodamaManager* game = OodamaManager::Instance.get()) game->Goal(static_cast<int>(goal));
}

void OodamaStartTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!SegwayField::IsPlayerOnFoot(other)) return;
  if (OodamaManager* game = engine::Required(OodamaManager::Instance, "OodamaManager")) game->GameStart();
}

}  // namespace game
