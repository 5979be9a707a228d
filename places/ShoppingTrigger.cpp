/*
 * Links a counter's zone to the purchase menu. Entering registers this counter in SystemManager
 * and shows the Buy button, and ShoppingCanvasShow opens the menu with its goods.
 */
#include "places/ShoppingTrigger.h"

#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "people/ChatEvent.h"
#include "places/ShoppingSentakuManager.h"

namespace game {

namespace {
// Trigger colliders on the player do not count.
bool IsPlayerSolid(const engine::Collider* c) {
  return c && !c->isTrigger() && c->gameObject()->CompareTag("Player");
}
}  // namespace

void ShoppingTrigger::Awake() {
  if (GetComponent<ChatEvent>()) ShopCharacter = gameObject();
}

void ShoppingTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayerSolid(other)) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  sm->CF2_ChangeButtonVisible_Buy(true);
  sm->m_ShoppingTrigger = this;
}

void ShoppingTrigger::OnTriggerExit(engine::Collider* other) {
  if (!IsPlayerSolid(other)) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  sm->CF2_ChangeButtonVisible_Buy(false);
  // When zones overlap, the next counter may have registered already; its entry must stay.
  if (sm->m_ShoppingTrigger.get() == this) sm->m_ShoppingTrigger.reset();
}

void ShoppingTrigger::ShoppingCanvasShow() {
  engine::Time::SetTimeScale(0);
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager"))
    systemManager->SetDragThreshold(ListDragThreshold);
  // If no good can be offered, the menu starts the time again itself; without a menu it is done
  // here.
  if (auto* menu = engine::Required(ShoppingSentakuManager::Instance, "ShoppingSentakuManager"))
    menu->UpdateSentakusiCanvas(itemsub);
  else
    engine::Time::SetTimeScale(1);
}

}  // namespace game
