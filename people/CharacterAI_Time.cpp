#include "people/CharacterAI_Time.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Hook.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI_Set.h"
#include "engine/core/Debug.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// CharacterAI::Room in declaration order, by name.
constexpr std::array<std::string_view, 19> kRoomNames = {
    "None", "Class1_1", "Class1_2", "Class2_1", "Class2_2", "Class3_1", "Class3_2", "Ongaku",    "Bijutsu", "Rika",
    "Kateika", "PC", "Tosyo", "Ground", "Takkyu", "TaiikuKan", "Tennis", "Pool", "Classroom"};

bool ContainsAfterFirst(const std::string& s, std::string_view word) {
  const size_t at = s.find(word);
  return at != std::string::npos && at >= 1;
}

// Puts a body on a point, its physics and navigation agent with it.
void PlaceBody(CharacterAI& ai, const Vector3& p, const engine::Quaternion& r, bool resyncAgent) {
  ai.transform()->SetPositionAndRotation(p, r);
  if (auto* rb = ai.m_Rigidbody.get()) {
    rb->SetPosition(p);
    rb->SetRotation(r);
    if (!rb->isKinematic()) {
      rb->SetVelocity(Vector3::zero());
      rb->SetAngularVelocity(Vector3::zero());
    }
  }
  if (!resyncAgent) return;
  if (auto* agent = ai.m_NavMeshAgent.get(); agent && agent->isActiveAndEnabled()) {
    agent->updatePosition = false;
    agent->SetNextPosition(p);
    agent->SetVelocity(Vector3::zero());
  }
}

}  // namespace

bool CharacterAI_Time::Week::WeekHit(int wk) const {
  switch (wk) {
    case 0: return Sun;
    case 1: return Mon;
    case 2: return Tue;
    case 3: return Wed;
    case 4: return Thu;
    case 5: return Fri;
    case 6: return Sat;
    default: return false;
  }
}

void CharacterAI_Time::NextMove::DeepCopy(const NextMove& nm) {
  title = nm.title;
  StartPoint = nm.StartPoint;
  Skip = nm.Skip;
  CompliteNext = nm.CompliteNext;
  DontSkip = nm.DontSkip;
  Purpose = nm.Purpose;
  MoveMode = nm.MoveMode;
  nextPurpose = nm.nextPurpose;
  nextMoveMode = nm.nextMoveMode;
  actionMode = nm.actionMode;
  nextActionMode = nm.nextActionMode;
  Agent_Target = nm.Agent_Target;
  nextTarget = nm.nextTarget;
  Speed = nm.Speed;
  DefendHuman = nm.DefendHuman;
  DefendCharacter = nm.DefendCharacter;
  DefendPoint = nm.DefendPoint;
  Patrol = nm.Patrol;
  patrolMode = nm.patrolMode;
  PatrolLoop = nm.PatrolLoop;
  PatrolPoint = nm.PatrolPoint ? std::make_shared<PointList>(*nm.PatrolPoint) : nullptr;
  PatrolWait = nm.PatrolWait;
  SitEventObj = nm.SitEventObj;
  SleepEventObj = nm.SleepEventObj;
  Chatstrs = nm.Chatstrs;
  chatDistance = nm.chatDistance;
  GameObjects = nm.GameObjects;
  week = nm.week;
  SkipFromSet = nm.SkipFromSet;
  SetName = nm.SetName;
}

bool CharacterAI_Time::NextMove::Window(float& begin, float& end) const {
  if (!BeginTimes || !EndTimes) return false;
  begin = BeginTimes->Getfloat();
  end = EndTimes->Getfloat();
  return true;
}

void CharacterAI_Time::Awake() {
  m_CharaAI = gameObject()->GetComponent<CharacterAI>();
  m_CharacterAI_Set = gameObject()->GetComponent<CharacterAI_Set>();
  // A runner added after the brain makes itself known to it.
  if (CharacterAI* ai = m_CharaAI.get(); ai && !ai->m_AI_time) ai->m_AI_time = this;
}

void CharacterAI_Time::Start() {
  if (CharacterAI_Set* own = m_CharacterAI_Set.get()) SetNextMove(own->GetNextMove());
}

void CharacterAI_Time::ApplyWeekSets(std::vector<engine::Handle<CharacterAI_Set>> sets) {
  WeekSets = std::move(sets);
  m_Day = Today();
  const int week = SystemManager::Instance && !s_UseTestClock ? SystemManager::Instance->week : ((m_Day % 7) + 7) % 7;
  CharacterAI_Set* set =
      week >= 0 && week < static_cast<int>(WeekSets.size()) ? WeekSets[static_cast<size_t>(week)].get() : nullptr;
  SetNextMove(set ? set->GetNextMove() : nullptr);
  NowState = -1;
}

int CharacterAI_Time::CatchUpAll() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return 0;
  int n = 0;
  for (CharacterAI_Time* t : engine::FindObjectsOfType<CharacterAI_Time>()) {
    CharacterAI* ai = t->m_CharaAI.get();
    if (!ai || !ai->isActiveAndEnabled() || ai->isMoveMode == CharacterAI::MoveMode::Defend) continue;
    const int num = ai->CharacterNum();
    if (num < 0 || num >= static_cast<int>(sm->AItimeUpdate.size()) || !sm->AItimeUpdate[static_cast<size_t>(num)])
      continue;
    t->SlotStep();
    ++n;
  }
  return n;
}

std::string CharacterAI_Time::CurrentBlock() const {
  const NextMove* nm = Current();
  if (!nm || !nm->BeginTimes || !nm->EndTimes) return {};
  auto hm = [](const Times& t) {
    const int s = static_cast<int>(t.Getfloat());
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 3600, (s / 60) % 60);
    return std::string(buf);
  };
  return hm(*nm->BeginTimes) + "-" + hm(*nm->EndTimes);
}

std::string CharacterAI_Time::CurrentSetName() const {
  if (const NextMove* nm = Current()) return nm->SetName;
  if (nextMove && !nextMove->empty() && nextMove->front()) return nextMove->front()->SetName;
  return {};
}

void CharacterAI_Time::SetNextMove(NextMoveListRef list) {
  nextMove = std::move(list);
  ++m_Generation;
}

int CharacterAI_Time::GetNextMoveCnt() const { return nextMove ? static_cast<int>(nextMove->size()) : 0; }

std::string CharacterAI_Time::GetAITitle(int i) const {
  if (!nextMove || i < 0 || i >= GetNextMoveCnt() || !(*nextMove)[static_cast<size_t>(i)]) return {};
  return (*nextMove)[static_cast<size_t>(i)]->title;
}

std::shared_ptr<CharacterAI_Time::PointList> CharacterAI_Time::GetPatrolPoint(int i) const {
  if (!nextMove || i < 0 || i >= GetNextMoveCnt() || !(*nextMove)[static_cast<size_t>(i)]) return nullptr;
  return (*nextMove)[static_cast<size_t>(i)]->PatrolPoint;
}

void CharacterAI_Time::SetAddNextMove(const NextMoveListRef& list) {
  auto joined = std::make_shared<NextMoveList>();
  if (nextMove) *joined = *nextMove;
  if (list) joined->insert(joined->end(), list->begin(), list->end());
  SetNextMove(std::move(joined));
}

void CharacterAI_Time::SetTime(const Times& begin, const Times& end) {
  if (!nextMove) return;
  auto b = std::make_shared<Times>(begin), e = std::make_shared<Times>(end);
  for (const NextMoveRef& nm : *nextMove)
    if (nm) {
      nm->BeginTimes = b;
      nm->EndTimes = e;
    }
}

void CharacterAI_Time::SetTimeNextMove(int i, const Times& begin, const Times& end) {
  if (!nextMove || i < 0 || i >= GetNextMoveCnt() || !(*nextMove)[static_cast<size_t>(i)]) {
    DebugLogError("SetTimeNextMove: no entry " + std::to_string(i));
    return;
  }
  NextMove& nm = *(*nextMove)[static_cast<size_t>(i)];
  nm.BeginTimes = std::make_shared<Times>(begin);
  nm.EndTimes = std::make_shared<Times>(end);
}

void CharacterAI_Time::CopyCompleted(const NextMoveListRef& list) {
  if (!list || !nextMove) return;
  // An outfit body's list may be longer than the own one: only shared indices copy.
  const size_t n = std::min(list->size(), nextMove->size());
  for (size_t i = 0; i < n; ++i)
    if ((*nextMove)[i] && (*list)[i]) (*nextMove)[i]->Complited = (*list)[i]->Complited;
}

void CharacterAI_Time::ResetState() {
  if (nextMove)
    for (const NextMoveRef& nm : *nextMove)
      if (nm) {
        nm->Complited = false;
        nm->Skip = nm->SkipFromSet;
        nm->Run_______________________ = false;
      }
  NowState = -1;
  ++m_Generation;
}

int CharacterAI_Time::GetNowState() const {
  int last = 0;
  if (!nextMove) return 0;
  for (size_t i = 0; i < nextMove->size(); ++i)
    if ((*nextMove)[i] && (*nextMove)[i]->Complited) last = static_cast<int>(i);
  return last;
}

void CharacterAI_Time::SetComplete() {
  if (NowState == -1) NowState = GetNowState();
  if (nextMove && !nextMove->empty() && NowState >= 0 && NowState < GetNextMoveCnt())
    if (NextMove* nm = (*nextMove)[static_cast<size_t>(NowState)].get()) nm->Complited = true;
}

bool CharacterAI_Time::SetCompleteFor(const Ticket& t) {
  if (!IsCurrent(t)) return false;
  SetComplete();
  return true;
}

const CharacterAI_Time::NextMove* CharacterAI_Time::Current() const {
  if (!nextMove || NowState < 0 || NowState >= GetNextMoveCnt()) return nullptr;
  return (*nextMove)[static_cast<size_t>(NowState)].get();
}

float CharacterAI_Time::Now() {
  if (s_UseTestClock) return s_TestTime;
  return SystemManager::Instance ? SystemManager::Instance->GameTime : 0.0f;
}

int CharacterAI_Time::Today() {
  if (s_UseTestClock) return s_TestDay;
  return SystemManager::Instance ? SystemManager::Instance->day : 0;
}

void CharacterAI_Time::NewDayCheck() {
  const int today = Today();
  if (m_Day == today) return;
  const bool first = m_Day == -1;
  m_Day = today;
  if (first) return;
  // A new game day: yesterday's marks would keep a body that never goes to bed
  // (teachers, clerks) idle for good. The day's own set is applied afresh, or
  // the marks are reset.
  const int week = SystemManager::Instance && !s_UseTestClock ? SystemManager::Instance->week : ((today % 7) + 7) % 7;
  if (week >= 0 && week < static_cast<int>(WeekSets.size()) && WeekSets[static_cast<size_t>(week)]) {
    SetNextMove(WeekSets[static_cast<size_t>(week)]->GetNextMove());
    NowState = -1;
    return;
  }
  ResetState();
}

bool CharacterAI_Time::Next(bool CompleteSkip) {
  ++cnt;
  CharacterAI* ai = m_CharaAI.get();
  if (!ai) return false;
  // A body on weekday sets may have had no set yesterday and one today.
  if (nextMove || !WeekSets.empty()) NewDayCheck();
  if (!nextMove || nextMove->empty() || NowState >= GetNextMoveCnt()) return false;
  const float t = Now();
  const bool fromNone = NowState == -1;
  if (NowState >= 0) {
    NextMove* cur = (*nextMove)[static_cast<size_t>(NowState)].get();
    float b = 0, e = 0;
    const bool window = cur && cur->Window(b, e);
    if (cur) {
      if (cur->CompliteNext && !cur->Complited && window && b <= t && t <= e) {
        if (!CompleteSkip) return false;
        cur->Skip = true;
      } else if (!CompleteSkip && !cur->CompliteNext && window && b <= t && t < e) {
        return false;
      }
      if (cur->DontSkip && !CompleteSkip && !cur->Complited) return false;
    }
  }
  for (size_t k = 0; k < nextMove->size(); ++k) {
    NextMove* nm = (*nextMove)[k].get();
    if (!nm) continue;
    const int i = static_cast<int>(k);
    if (nm->Skip) {
      for (size_t r = 0; r < kRoomNames.size(); ++r)
        if (ContainsAfterFirst(nm->title, kRoomNames[r])) ai->isRoom = static_cast<CharacterAI::Room>(r);
      continue;
    }
    float b = 0, e = 0;
    if (!nm->Window(b, e)) {
      // Only a loader fault leaves an entry without a window: it is never started.
      if (!m_LoggedNoWindow) DebugLogError("entry " + std::to_string(i) + " \"" + nm->title + "\" has no window");
      m_LoggedNoWindow = true;
      continue;
    }
    if (!(b <= t && t < e) || nm->Complited || i == NowState) continue;

    // Start entry i.
    nm->Run_______________________ = true;
    if (NowState >= 0)
      if (NextMove* prev = (*nextMove)[static_cast<size_t>(NowState)].get()) prev->Run_______________________ = false;
    ai->AItitle = nm->title;
    ai->isPurposeMode = nm->Purpose;
    ai->ChangeMoveMode(nm->MoveMode);
    ai->nextPurposeMode = nm->nextPurpose;
    ai->nextMoveMode = nm->nextMoveMode;
    ai->isActionMode = nm->actionMode;
    ai->nextActionMode = nm->nextActionMode;
    if (nm->Agent_Target) ai->Agent_Target = nm->Agent_Target;
    if (nm->nextTarget) ai->nextTarget = nm->nextTarget;
    ai->Speed = nm->Speed;
    ai->DefendHuman = nm->DefendHuman;
    if (nm->DefendCharacter) ai->DefendCharacter = nm->DefendCharacter;
    if (nm->DefendPoint) ai->DefendPoint = nm->DefendPoint;
    ai->Patrol = nm->Patrol;
    ai->PatrolLoop = nm->PatrolLoop;
    ai->isPatrolMode = nm->patrolMode;
    // An entry without a route leaves no route behind: the previous entry's would
    // be walked (and a catch-up would place the body on it).
    if (nm->PatrolPoint)
      ai->PatrolPoint = *nm->PatrolPoint;
    else
      ai->PatrolPoint.clear();
    ai->PatrolWait = nm->PatrolWait;
    ai->SitEventObj = nm->SitEventObj;
    ai->SleepEventObj = nm->SleepEventObj;
    if (nm->Chatstrs && !nm->Chatstrs->empty()) {
      ai->chatstr = *nm->Chatstrs;
      ai->ChatCnt = 0;
      ai->chatDistance = nm->chatDistance;
    }
    if (nm->GameObjects)
      ai->GameObjects = *nm->GameObjects;
    else
      ai->GameObjects.clear();
    ai->PatrolEnd = false;
    ai->isPatroled = -1;
    ai->MoveComplite = false;
    ai->ChatCnt = 0;

    Transform* body = ai->transform();
    if (Transform* sp = nm->StartPoint.get(); sp && (sp->position() - body->position()).sqrMagnitude() > 1.0f) {
      PlaceBody(*ai, sp->position(), sp->rotation(), false);
    } else if (CompleteSkip) {
      CatchUpPlacement(i);
      ai->ResetCloth();
    }
    ai->WillDestroyObjReset();
    if (auto* cc = ai->m_RigidbodyCC.get()) cc->TryStopGenericAnime();
    NowState = i;
    ++m_Generation;
    return !(CompleteSkip && fromNone);
  }
  return false;
}

void CharacterAI_Time::CatchUpPlacement(int i) {
  CharacterAI& ai = *m_CharaAI.get();
  ai.SitDisableColFlag = false;
  auto putOn = [&](Transform* p) {
    PlaceBody(ai, p->position(), p->rotation(), true);
    ai.TrmHosei();
  };
  if (ai.Patrol && !ai.PatrolPoint.empty() && ai.PatrolPoint.front()) {
    putOn(ai.PatrolPoint.front().get());
    return;
  }
  using Mode = CharacterAI::MoveMode;
  if (!(ai.isMoveMode == Mode::Idle || ai.isMoveMode == Mode::Action || ai.isMoveMode == Mode::SitMySeat) || i < 1)
    return;
  for (int k = i - 1; k >= 0; --k) {
    const NextMove* nm = (*nextMove)[static_cast<size_t>(k)].get();
    if (!nm) continue;
    if (nm->title.find("Sit") != std::string::npos) {
      SitObject* seat = ai.m_SittingSeat.get();
      Sit* sit = ai.m_Sit.get();
      if (seat && !(sit && sit->IsActive())) {
        PlaceBody(ai, seat->transform()->position(), seat->transform()->rotation(), true);
        if (sit) {
          sit->SetSitObject(seat);
          if (auto* cc = ai.m_RigidbodyCC.get()) cc->TryStartAbility(sit);
        }
      }
      return;
    }
    if (nm->Patrol && nm->PatrolPoint && !nm->PatrolPoint->empty() && nm->PatrolPoint->back()) {
      putOn(nm->PatrolPoint->back().get());
      return;
    }
  }
}

void CharacterAI_Time::SlotStep() {
  CharacterAI* ai = m_CharaAI.get();
  if (!ai || ai->isMoveMode == CharacterAI::MoveMode::Defend) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  const int num = ai->CharacterNum();
  if (sm && num >= 0 && num < static_cast<int>(sm->AItimeUpdate.size()) && sm->AItimeUpdate[static_cast<size_t>(num)]) {
    ai->SkipStart = false;
    Next(true);
    sm->AItimeUpdate[static_cast<size_t>(num)] = false;
  } else {
    Next(ai->SkipStart);
    ai->SkipStart = false;
  }
}

void CharacterAI_Time::DebugLog(const std::string& message) const {
  engine::Debug::Log(gameObject() ? gameObject()->name + ": " + message : message);
}

void CharacterAI_Time::DebugLogError(const std::string& message) const {
  engine::Debug::LogError(gameObject() ? gameObject()->name + ": " + message : message);
}

}  // namespace game
