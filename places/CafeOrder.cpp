#include "places/CafeOrder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "places/EatTrigger.h"
#include "places/ShoppingSentakuManager.h"
#include "engine/core/Hook.h"

namespace game {

void CafeOrder::OrderStart() {
  // A dish eaten or drunk is hidden: only the ones still on the table count.
  for (EatTrigger* spot : gameObject()->GetComponentsInChildren<EatTrigger>(false))
    if (auto* col = spot->GetComponent<engine::Collider>(); col && col->enabled()) return;
  ShoppingCanvasShow();
  if (auto* menu = ShoppingSentakuManager::Instance.get()) menu->m_ShopCharacter = ShopCharacter;
}

void CafeOrder::ShoppingCanvasShow() {
  if (auto* menu = engine::Required(ShoppingSentakuManager::Instance, "ShoppingSentakuManager"))
    menu->UpdateSentakusiCanvas(itemsub);
}

}  // namespace game
