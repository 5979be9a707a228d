/*
 * Returns an object to play after death or on request. OnDeath schedules Spawn, which picks a pose
 * and passes it to SpawnLocal; SpawnStartPosition goes there directly with the stored pose.
 * SpawnLocal cancels the pending respawn, activates, places and then raises the event, in that
 * order.
 */
#include "packages/controller/Respawner.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"

namespace packages::controller {

void Respawner::Awake() {
  m_StartPosition = transform()->position();
  m_StartRotation = transform()->rotation();
}

void Respawner::OnEnable() {
  // Registers only when no token is held, so there is a single death handler; OnDisable zeroes the
  // token to allow the next registration.
  if (!m_DeathToken.value) m_DeathToken.value = EventHandler::RegisterEvent(gameObject(), "OnDeath", [this] { OnDeath(); });
}

// A pending respawn stays: a body deactivated after death still comes back.
void Respawner::OnDisable() {
  EventHandler::UnregisterEvent(m_DeathToken.value);
  m_DeathToken.value = 0;
}

void Respawner::OnDestroy() {
  EventHandler::UnregisterEvent(m_DeathToken.value);
  Scheduler::Cancel(m_ScheduledRespawnEvent.value);
}

void Respawner::OnDeath() {
  if (!m_RespawnOnDeath || !enabled()) return;
  // The two times may be given in either order: 5 and 3 draw between 3 and 5, while equal values
  // are used as they are.
  const float lo = std::min(m_MinRespawnTime, m_MaxRespawnTime);
  const float hi = std::max(m_MinRespawnTime, m_MaxRespawnTime);
  const float delay = lo == hi ? lo : engine::Random::Range(lo, hi);
  // A second death replaces the pending respawn and restarts the wait.
  Scheduler::Cancel(m_ScheduledRespawnEvent.value);
  m_ScheduledRespawnEvent.value = Scheduler::Schedule(delay, [this] { Spawn(); }, this);
}

void Respawner::Spawn() {
  engine::Vector3 position;
  engine::Quaternion rotation;
  GetSpawnLocation(position, rotation);
  SpawnLocal(position, rotation);
}

void Respawner::SpawnStartPosition() { SpawnLocal(m_StartPosition, m_StartRotation); }

void Respawner::GetSpawnLocation(engine::Vector3& position, engine::Quaternion& rotation) {
  std::vector<engine::Transform*> points;
  // Destroyed or unset points are left out before the draw, so the remaining ones keep equal
  // chances.
  for (auto& h : m_SpawnPoints)
    if (engine::Transform* t = h.get()) points.push_back(t);
  if (points.empty()) {
    position = m_StartPosition;
    rotation = m_StartRotation;
    return;
  }
  engine::Transform* t = points[engine::Random::Range(0, static_cast<int>(points.size()))];
  position = t->position();
  rotation = t->rotation();
}

void Respawner::SpawnLocal(const engine::Vector3& position, const engine::Quaternion& rotation) {
  // A direct call may come while a timed respawn is waiting; left pending, it would move the
  // object a second time.
  Scheduler::Cancel(m_ScheduledRespawnEvent.value);
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  Place(position, rotation);
  EventHandler::ExecuteEvent(gameObject(), "OnRespawn");
}

void Respawner::Place(const engine::Vector3& position, const engine::Quaternion& rotation) {
  transform()->SetPosition(position);
  transform()->SetRotation(rotation);
  // The body gets the same pose as the transform, and a non-kinematic one loses the speed it had
  // when it died.
  if (auto* rb = GetComponent<engine::Rigidbody>()) {
    rb->SetPosition(position);
    rb->SetRotation(rotation);
    if (!rb->isKinematic()) {
      rb->SetVelocity({});
      rb->SetAngularVelocity({});
    }
  }
}

}  // namespace packages::controller
