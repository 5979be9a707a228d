/*
 * Switches its object off at a squared distance of `dis` or more; the default 500 is about 22.4
 * units.
 */
#include "visibility/DistanceCheckUnvisible.h"

#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"

namespace game {

void DistanceCheckUnvisible::Update() {
  // Limits the distance check to one value of the shared frame counter.
  if (SystemManager::FrameCnt != 2) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (sm && sm->GetDistancePlayer(transform()->position()) >= dis) gameObject()->SetActive(false);
}

}  // namespace game
