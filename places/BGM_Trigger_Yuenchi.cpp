#include "places/BGM_Trigger_Yuenchi.h"

#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {
namespace {

bool IsPlayer(const engine::Collider* other) { return placetriggers::IsPlayerBody(other); }

}  // namespace

void BGM_Trigger_Yuenchi::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->Play_BGM_Yuenchi();
}

void BGM_Trigger_Yuenchi::OnTriggerExit(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  // The manager's copy of the player's position is from the last frame; after a warp
  // out of the park it would still lie inside, and the park's music would go on.
  const engine::Vector3 p = other->transform()->position();
  sm->Mx = p.x;
  sm->My = p.y;
  sm->Mz = p.z;
  sm->Play_BGM_Main();
}

}  // namespace game
