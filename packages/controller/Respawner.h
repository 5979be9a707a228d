#pragma once
// Puts a body or an object back in play: at a chosen spawn point (Spawn) or where
// it started (SpawnStartPosition). While enabled it respawns its object a while
// after "OnDeath". Placing the object raises "OnRespawn" () on it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Scheduler.h"

namespace packages::controller {

class Respawner : public engine::Behaviour {
 public:
  // Respawn on death after a time drawn between the two (seconds).
  bool m_RespawnOnDeath = true;
  float m_MinRespawnTime = 2.0f;
  float m_MaxRespawnTime = 2.0f;
  // Candidate spawn points; none means the start pose.
  std::vector<engine::Handle<engine::Transform>> m_SpawnPoints;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Asks the spawn selection for a pose and spawns there.
  void Spawn();
  void SpawnStartPosition();
  // Drops a pending respawn, places the object (activating it) and raises "OnRespawn".
  virtual void SpawnLocal(const engine::Vector3& position, const engine::Quaternion& rotation);

  // Spawn selection: one of the spawn points drawn uniformly, else the start pose.
  virtual void GetSpawnLocation(engine::Vector3& position, engine::Quaternion& rotation);

  const engine::Vector3& startPosition() const { return m_StartPosition; }
  const engine::Quaternion& startRotation() const { return m_StartRotation; }
  void SetStartPose(const engine::Vector3& position, const engine::Quaternion& rotation) {
    m_StartPosition = position;
    m_StartRotation = rotation;
  }
  bool respawnPending() const { return Scheduler::IsPending(m_ScheduledRespawnEvent.value); }
  void CancelPendingRespawn() { Scheduler::Cancel(m_ScheduledRespawnEvent.value); }

 protected:
  // Moves the object; a rigid body is moved with it and stopped.
  virtual void Place(const engine::Vector3& position, const engine::Quaternion& rotation);
  virtual void OnDeath();

 private:
  engine::Vector3 m_StartPosition;
  engine::Quaternion m_StartRotation;
  engine::detail::Fresh<ScheduledEvent> m_ScheduledRespawnEvent;
  engine::detail::Fresh<EventHandler::Token> m_DeathToken;
};

}  // namespace packages::controller
