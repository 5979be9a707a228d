/*
 * Brings a body back at a given place and clears what its former state left behind. SpawnLocal
 * takes down the ragdoll and resets the face before the base respawn, then restarts the
 * controller's and the brain's state after it. Placement goes through the Place override, so the
 * controller, where there is one, moves the body itself.
 */
#include "characters/CharacterRespawner.h"

#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "core/SystemManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/navigation/NavMeshAgent.h"
#include "packages/controller/NavMeshAgentBridge.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"

namespace game {

void CharacterRespawner::RegisterMethods(engine::MethodTable& m) {
  // SpawnLocal asks for this method by the same string, so both must change together.
  m.Add("NavMeshAgentBridgeCancel", &CharacterRespawner::NavMeshAgentBridgeCancel);
}

void CharacterRespawner::Awake() {
  Respawner::Awake();
  m_Controller = GetComponent<packages::controller::RigidbodyCharacterController>();
  m_CharacterStatus = GetComponent<CharacterStatus>();
}

void CharacterRespawner::NavMeshAgentBridgeCancel() {
  if (auto* bridge = GetComponent<packages::controller::NavMeshAgentBridge>()) bridge->SetEnabled(false);
}

// Movement is stopped before the jump so that the old motion does not carry on at the new place.
// Bodies without a controller use the base placement.
void CharacterRespawner::Place(const engine::Vector3& position, const engine::Quaternion& rotation) {
  auto* c = m_Controller.get();
  if (!c) return Respawner::Place(position, rotation);
  c->StopMovement();
  c->SetPosition(position);
  c->SetRotation(rotation);
}

void CharacterRespawner::SpawnLocal(const engine::Vector3& position, const engine::Quaternion& rotation) {
  engine::GameObject* body = gameObject();
  engine::Debug::Log("Spawn " + body->name);
  // Switches the bridge off one second after the spawn; a body without a bridge is left as it is.
  Invoke("NavMeshAgentBridgeCancel", 1.0f);
  Links::StopCarrying(body);
  RagdollGenerater* ragdoll = GetComponent<RagdollGenerater>();
  // Still dead here: the ragdoll comes down when the death ability ends on "OnRespawn".
  if (ragdoll) ragdoll->RagdollOFF();
  if (CharacterStatus* st = m_CharacterStatus.get()) {
    st->SetShapeReset();
    if (auto* mesh = st->m_SkinnedMeshBody.get())
      mesh->updateWhenOffscreen = false;
    else
      engine::Debug::Log(body->name + " m_CharacterStatus.m_SkinnedMeshBodyがカラ");
  }
  Respawner::SpawnLocal(position, rotation);
  // Getting up from the ragdoll moved the body to where its hip lay; a spawn
  // puts it on the spawn point.
  if (ragdoll) Place(position, rotation);
  const bool player = body->CompareTag("Player");
  if (player) {
    if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->HideSentakusi();
    // The controller is switched on again for the player only; other bodies keep the state they
    // have.
    if (auto* c = m_Controller.get()) c->SetEnabled(true);
    if (ragdoll) ragdoll->IsNAN_and_IsInfinityReset();
  }
  if (auto* c = m_Controller.get()) c->TryStopGenericAnime();
  // The brain is reset after the body stands at its final place.
  if (CharacterAI* ai = GetComponent<CharacterAI>()) {
    ai->ResetAI();
    ai->VisibleMesh(true);
    if (player) ai->NavMeshOFF();
  }
  Links::ForgetSeat(body);
}

}  // namespace game
