#pragma once
// Death: on the body's "OnDeathDetails" every other ability stops and this one
// runs until "OnRespawn". The body either plays the death state or turns into
// its ragdoll (the tracked bones' rigid bodies and colliders); a ragdoll that
// has lain still for a few steps is frozen in its pose and the ability ends.
#include <string>
#include <vector>

#include "packages/controller/Ability.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace packages::controller {

class Die : public Ability {
 public:
  Die();

  bool m_RagdollDeath = true;
  // Bone movement per step (root of the summed squares) below which the ragdoll counts as still.
  float m_SettledThreshold = 0.01f;
  // Still steps in a row before the ragdoll is frozen.
  int m_SettledFrameCount = 5;
  // The body's own capsule is off while it lies as a ragdoll.
  bool m_DisableColliders = true;
  bool m_RegisterDeathEvent = true;
  // Colliders that stay as they are when the ragdoll takes over.
  std::vector<engine::Handle<engine::Collider>> m_IgnoreColliders;
  std::string m_StateName = "Die.Die";

  // The ability may stop only when set.
  bool m_CanStop = false;
  int m_FrameCount = 0;
  // Tracked bones; their colliders and rigid bodies are found at creation when not set.
  std::vector<engine::Handle<engine::Transform>> m_Transforms;
  std::vector<engine::Handle<engine::Collider>> m_Colliders;
  std::vector<engine::Handle<engine::Rigidbody>> m_Rigidbodies;
  std::vector<engine::Vector3> m_PrevTransformPosition;

  void Awake() override;
  void Start() override;
  bool CanStopAbility() override;
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  void AbilityStopped() override;
  bool Move() override;
  bool CanUseIK(int layer) override;
  void OnDestroy() override;

  // The death handler ("OnDeathDetails").
  virtual void OnDeath(engine::Vector3 force, engine::Vector3 position, engine::GameObject* attacker);
  virtual void EnableRagdoll(bool enable);
  // The respawn handler ("OnRespawn").
  virtual void OnRespawn();

 protected:
  void ListenForDeath(bool listen);
  void ListenForRespawn(bool listen);
  // Leaves the ragdoll lying as it is (bodies kinematic).
  virtual void FreezeRagdoll();

 private:
  void Revive();

  bool m_Frozen = false;  // lying frozen after the ability ended
  engine::detail::Fresh<EventHandler::Token> m_DeathToken;
  engine::detail::Fresh<EventHandler::Token> m_RespawnToken;
};

}  // namespace packages::controller
