/*
 * Keeps a navigation agent heading for a goal transform: Start sets the destination once, then
 * Update corrects it on certain counter frames if the goal has moved.
 */
#include "characters/Enemy1.h"

#include "core/SystemManager.h"
#include "engine/navigation/NavMeshAgent.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace game {

void Enemy1::Start() {
  RigidCC = GetComponent<packages::controller::RigidbodyCharacterController>();
  if (auto* a = GetComponent<engine::NavMeshAgent>()) {
    agent = a;
    if (engine::Transform* g = goal.get()) a->SetDestination(g->position());
  }
}

void Enemy1::Update() {
  const int frame = SystemManager::FrameCnt;
  if (frame != 0 && frame != 7 && frame != 15) return;
  engine::Transform* g = goal.get();
  engine::NavMeshAgent* a = agent.get();
  if (!g || !a) return;
  // The comparison spares the agent a new path request while the goal stands still.
  if (g->position() != a->destination()) a->SetDestination(g->position());
}

}  // namespace game
