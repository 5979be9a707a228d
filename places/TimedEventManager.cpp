/*
 * Tracks what a timed event puts into the town and decides when it is beaten. A derived manager
 * runs its show through StartShow, makes bodies with SpawnBody and passes those that must die to
 * TrackHealth; ClearCheck then watches that health list and clears the trophy once. Spawning and
 * tracking are separate steps, so a body can be in one list and not the other, while HideBodies
 * empties both. A registry of raw pointers feeds the counts over all managers.
 */
#include "places/TimedEventManager.h"

#include <algorithm>

#include "characters/RagdollGenerater.h"
#include "characters/RagdollManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Hook.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "packages/controller/Health.h"
#include "places/EventNotice.h"

namespace game {

namespace {
// Every manager alive, in creation order; kept by the constructors and the destructor.
std::vector<TimedEventManager*>& Registry() {
  static std::vector<TimedEventManager*> all;
  return all;
}
}  // namespace

TimedEventManager::TimedEventManager() { Registry().push_back(this); }

// The show handle is not copied, so the copy starts with no show and its StopShow cannot cancel
// the original's. It has to register itself, since the default constructor does not run for a
// copy.
TimedEventManager::TimedEventManager(const TimedEventManager& other)
    : engine::Behaviour(other),
      Showed(other.Showed),
      Clear(other.Clear),
      m_EnemyHealth(other.m_EnemyHealth),
      m_Spawned(other.m_Spawned) {
  Registry().push_back(this);
}

TimedEventManager::~TimedEventManager() { std::erase(Registry(), this); }

float TimedEventManager::GameTime() { return eventnotice::GameTime(); }

bool TimedEventManager::PlayerPosition(float& x, float& y, float& z) { return eventnotice::PlayerPosition(x, y, z); }

bool TimedEventManager::HostileOn() {
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return false;
  const engine::GameObject* group = sm->CharacterEnemy.get();
  return group && group->activeSelf();
}

int TimedEventManager::FrameCnt() { return SystemManager::FrameCnt; }

bool TimedEventManager::TrophyCleared(int tid) { return tid != 0 && eventnotice::TrophyCleared(tid); }

bool TimedEventManager::Notice(const std::string& key, const std::string& hours, int tid) {
  if (TrophyCleared(tid)) return false;
  eventnotice::Show(key, hours);
  return true;
}

// The handle holds one show, so a running one is cancelled before it is overwritten; otherwise
// nothing could stop it from placing bodies.
void TimedEventManager::StartShow(engine::Routine routine) {
  StopShow();
  m_ShowRoutine = StartCoroutine(std::move(routine));
}

void TimedEventManager::StopShow() {
  if (m_ShowRoutine.running()) StopCoroutine(m_ShowRoutine);
  m_ShowRoutine = {};
}

bool TimedEventManager::ShowRunning() const { return m_ShowRoutine.running(); }

engine::GameObject* TimedEventManager::LoadTemplate(const std::string& path) {
  engine::GameObject* t = engine::Resources::Load(path);
  if (!t) engine::Debug::LogWarning("Timed event: no template at " + path);
  return t;
}

engine::GameObject* TimedEventManager::SpawnBody(const engine::GameObject* original, engine::Transform* parent,
                                                 const engine::Transform* marker, int ragdollSex) {
  if (!original) return nullptr;
  engine::GameObject* body = engine::Instantiate(original, parent, true);
  if (!body) return nullptr;
  if (ragdollSex >= 0) {
    if (auto* rg = body->GetComponent<RagdollGenerater>()) {
      if (const RagdollManager* rm = engine::Required(RagdollManager::Instance, "RagdollManager"))
        rg->RagdollCopy = rm->Template(ragdollSex, true);
    }
  }
  // An inactive copy gets its ragdoll template and pose before SetActive, so it wakes already in
  // place.
  if (marker) body->transform()->SetPositionAndRotation(marker->position(), marker->rotation());
  body->SetActive(true);
  m_Spawned.push_back(body);
  return body;
}

bool TimedEventManager::TrackHealth(engine::GameObject* body) {
  auto* h = body ? body->GetComponent<packages::controller::Health>() : nullptr;
  if (!h) return false;
  m_EnemyHealth.push_back(h);
  return true;
}

// An empty list fails so that an event whose bodies are not out yet cannot clear. With healths 0,
// destroyed and 12 the walk stops at 12 with false; once that reaches 0 the result is true.
bool TimedEventManager::AllDead(const HealthList& list) {
  if (list.empty()) return false;
  for (const auto& entry : list) {
    // A destroyed body counts as gone.
    const packages::controller::Health* h = entry.get();
    if (h && h->currentHealth() > 0) return false;
  }
  return true;
}

void TimedEventManager::ClearCheck(int frameA, int frameB, int tid) {
  const int f = FrameCnt();
  if (Clear || (f != frameA && f != frameB)) return;
  if (!AllDead(m_EnemyHealth)) return;
  if (TrophyManager* tm = engine::Required(TrophyManager::Instance, "TrophyManager")) tm->MissionClear(tid);
  // Set even without a TrophyManager, so the clear is not tried again, and before OnCleared, so an
  // override already sees the event as cleared.
  Clear = true;
  OnCleared();
  SetEnabled(false);
}

void TimedEventManager::HideBodies(bool battleList, float delay) {
  SystemManager* sm = battleList ? engine::Required(SystemManager::Instance, "SystemManager") : nullptr;
  for (auto& slot : m_Spawned) {
    engine::GameObject* body = slot.get();
    if (!body) continue;
    if (sm) sm->BattleCntAdd(body, false);
    body->SetActive(false);
    engine::Destroy(body, delay);
    slot = nullptr;
  }
  m_Spawned.clear();
  m_EnemyHealth.clear();
}

// Only the spawned list forgets the body: HideBodies then leaves it alone, but its tracked health
// still counts in ClearCheck.
void TimedEventManager::Untrack(engine::GameObject* body) {
  std::erase_if(m_Spawned, [body](const engine::Handle<engine::GameObject>& h) { return h.get() == body; });
}

int TimedEventManager::SpawnedCount() const {
  return static_cast<int>(std::count_if(m_Spawned.begin(), m_Spawned.end(), [](const auto& h) {
    const engine::GameObject* go = h.get();
    return go && !go->isDestroying();
  }));
}

// The result is a snapshot of raw pointers, good only while those managers live; use it at once
// rather than storing it.
std::vector<TimedEventManager*> TimedEventManager::All() {
  std::vector<TimedEventManager*> live;
  for (TimedEventManager* m : Registry())
    if (m->gameObject() && !m->gameObject()->isDestroying()) live.push_back(m);
  return live;
}

int TimedEventManager::SpawnedCountAll() {
  int n = 0;
  for (const TimedEventManager* m : All()) n += m->SpawnedCount();
  return n;
}

}  // namespace game
