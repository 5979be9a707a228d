/*
 * Keeps delayed calls in an unsorted list on one scene component and runs them from Update,
 * earliest due time first. The static functions reach that component through Instance, and
 * Schedule also creates it when there is none. Every entry has an id, by which handles cancel or
 * query it, and an order number, which breaks ties and holds back calls added during an update.
 */
#include "packages/controller/Scheduler.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"

namespace packages::controller {
namespace {

// Starts at 1 because id 0 marks an empty handle.
uint64_t g_nextId = 1;

}  // namespace

void Scheduler::Awake() { engine::ClaimInstance(this, Instance, engine::Claim::KeepFirst, "Scheduler"); }

void Scheduler::OnDestroy() { engine::ReleaseInstance(this, Instance); }

Scheduler* Scheduler::Existing() {
  if (Scheduler* s = Instance.get()) return s;
  // One added to an object that has not woken yet.
  if (Scheduler* s = engine::FindObjectOfType<Scheduler>(true)) {
    Instance = s;
    return s;
  }
  return nullptr;
}

Scheduler* Scheduler::Ensure() {
  if (Scheduler* s = Existing()) return s;
  auto* go = engine::GameObject::Create("Scheduler");
  auto* s = go->AddComponent<Scheduler>();
  Instance = s;
  return s;
}

ScheduledEvent Scheduler::Schedule(float delay, std::function<void()> fn, const engine::Object* owner) {
  if (!fn) {
    engine::Debug::LogWarning("Scheduler: an empty call was not scheduled");
    return {};
  }
  Scheduler* s = Ensure();
  // Negative delays count as 0. The due time is on the scheduler's own clock: with m_Time at 12.0,
  // a delay of 1.5 is due at 13.5. hasOwner is kept beside the handle so that a call made without
  // an owner can be told from one whose owner has since gone.
  Entry e{g_nextId++, s->m_Time + std::max(0.0f, delay), s->m_NextOrder++, std::move(fn), owner != nullptr,
          engine::Handle<engine::Object>(owner)};
  s->m_Events.value.push_back(std::move(e));
  return ScheduledEvent{s->m_Events.value.back().id};
}

void Scheduler::Cancel(ScheduledEvent& event) {
  if (!event.valid()) return;
  if (Scheduler* s = Existing()) {
    auto& v = s->m_Events.value;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Entry& e) { return e.id == event.id; }), v.end());
  }
  event = {};
}

// Works because TimeRemaining clamps overdue calls to 0, which leaves negative values to mean not
// pending.
bool Scheduler::IsPending(const ScheduledEvent& event) { return TimeRemaining(event) >= 0.0f; }

float Scheduler::TimeRemaining(const ScheduledEvent& event) {
  if (!event.valid()) return -1.0f;
  Scheduler* s = Existing();
  if (!s) return -1.0f;
  for (const Entry& e : s->m_Events.value)
    if (e.id == event.id) return std::max(0.0f, e.due - s->m_Time);
  return -1.0f;
}

void Scheduler::Update() {
  m_Time += engine::Time::deltaTime();
  // Calls scheduled while these run wait for the next update.
  const uint64_t limit = m_NextOrder;
  auto& events = m_Events.value;
  // Searches afresh each round, since the call just made may have added or cancelled entries. Of
  // two calls due at 2.0 with orders 5 and 3, order 3 runs first.
  for (;;) {
    auto best = events.end();
    for (auto it = events.begin(); it != events.end(); ++it) {
      if (it->due > m_Time || it->order >= limit) continue;
      if (best == events.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
        best = it;
    }
    if (best == events.end()) break;
    // Moved out and erased before it runs: the call may change the vector, which would invalidate
    // best.
    Entry e = std::move(*best);
    events.erase(best);
    if (e.hasOwner && !e.owner.get()) continue;
    e.fn();
    // A call may have disabled the scheduler: the rest waits until it runs again.
    if (!isActiveAndEnabled()) break;
  }
}

}  // namespace packages::controller
