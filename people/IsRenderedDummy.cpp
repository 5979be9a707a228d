#include "people/IsRenderedDummy.h"

#include <string>

#include "packages/controller/Health.h"
#include "people/CharacterAI_Set.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

using engine::Vector3;

namespace {
std::string Pos(const Vector3& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}
}  // namespace

// Restarting the clock here keeps the time spent disabled from being walked off in one stride.
void IsRenderedDummy::OnEnable() { LastTime = engine::Time::time(); }

void IsRenderedDummy::LastTimeUpdate() { LastTime = engine::Time::time(); }

void IsRenderedDummy::PositionUpdate() {
  engine::GameObject* mob = MobObj.get();
  if (!looked_) {
    CharacterAI* found = mob ? mob->GetComponent<CharacterAI>() : nullptr;
    if (!found) {
      engine::Debug::LogError(std::string("Dummy AI取得失敗") + (mob ? mob->name : std::string("(none)")));
      return;
    }
    // Set once a CharacterAI was found; until then each call logs the error and looks again.
    looked_ = true;
    m_CharacterAI = found;
    m_AI_time = mob->GetComponent<CharacterAI_Time>();
    if (CharacterAI_Time* t = m_AI_time.get()) {
      m_AI_set = t->m_CharacterAI_Set;
      watch_nextMove = t->nextMove;
    }
    m_Health = mob->GetComponent<packages::controller::Health>();
  }
  CharacterAI* ai = m_CharacterAI.get();
  if (!ai) return;
  if (auto* h = m_Health.get(); h && h->currentHealth() <= 0.0f) return;

  const float now = engine::Time::time();
  ElapsedTime = now - LastTime;
  LastTime = now;
  engine::Transform* t = transform();
  engine::Transform* target = ai->Agent_Target.get();
  if (ai->Patrol && !ai->PatrolEnd && target) {
    // With Speed 1.5 and 0.5 s elapsed the limit is 0.5 * 1.5 * 10 = 7.5 units. MoveTowards stops
    // at the target, so a long gap reaches one point at most.
    t->SetPosition(Vector3::MoveTowards(t->position(), target->position(), ElapsedTime * ai->Speed * SpeedScale));
    engine::Debug::Log("Dummy transform.position=" + Pos(t->position()) + " " + (mob ? mob->name : "") +
                       " ElapsedTime" + std::to_string(ElapsedTime));
    if ((target->position() - t->position()).sqrMagnitude() < 1.0f &&
        ai->isPatrolMode == CharacterAI::PatrolMode::Point) {
      ++ai->isPatroled;
      const int n = static_cast<int>(ai->PatrolPoint.size());
      // An index past the list or an empty entry ends the route. With three points, index 2
      // becomes 3 and either wraps to 0 or finishes the patrol.
      if (ai->isPatroled >= n || !ai->PatrolPoint[static_cast<size_t>(ai->isPatroled)]) {
        if (ai->PatrolLoop) {
          ai->isPatroled = 0;
        } else {
          ai->PatrolEnd = true;
          ai->MoveComplite = true;
          ai->Patrol = false;
          ai->isMoveMode = CharacterAI::MoveMode::None;
        }
      }
      // The range is tested again because a looping patrol with no points has index 0 and nothing
      // to aim at.
      if (!ai->PatrolEnd && ai->isPatroled >= 0 && ai->isPatroled < n)
        ai->Agent_Target = ai->PatrolPoint[static_cast<size_t>(ai->isPatroled)];
    }
  }
  isPatroled = ai->isPatroled;
  PatrolEnd = ai->PatrolEnd;
  isMoveMode = ai->isMoveMode;
  isActionMode = ai->isActionMode;
  // Taken before CheckComplite and Next run; OnBecameVisible replays this mode on the member.
  isActionModeBU = ai->isActionMode;
  ai->CheckComplite();
  if (CharacterAI_Time* time = m_AI_time.get()) time->Next(false);
}

void IsRenderedDummy::OnBecameVisible() {
  _isRendered = true;
  if (engine::GameObject* mob = MobObj.get()) {
    mob->transform()->SetPosition(transform()->position());
    mob->SetActive(true);
    engine::Debug::Log("isActionModeBU=" + std::string(ActionModeName(isActionModeBU)));
    if (isActionModeBU != ActionMode::None)
      if (CharacterAI* ai = mob->GetComponent<CharacterAI>()) ai->ActionCheck(isActionModeBU, false);
  }
  gameObject()->SetActive(false);
}

void IsRenderedDummy::OnBecameInvisible() { _isRendered = false; }

}  // namespace game
