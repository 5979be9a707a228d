/*
 * Turns the first hit into a reaction of the clerks and ignores its amount, position and force.
 * The component disables itself before it looks for a culprit, so a hit without one uses it up
 * too.
 */
#include "places/ShopDestroyTrigger.h"

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "people/CharacterAI.h"

namespace game {

void ShopDestroyTrigger::Damage(float, const engine::Vector3&, const engine::Vector3&, float,
                                engine::GameObject* attacker, engine::GameObject*) {
  if (!enabled()) return;
  SetEnabled(false);
  CharacterStatus* culprit = attacker ? attacker->GetComponentInParent<CharacterStatus>() : nullptr;
  if (!culprit) return;
  engine::GameObject* body = culprit->gameObject();
  for (const auto& h : Clerk) {
    engine::GameObject* clerk = h.get();
    if (!clerk) continue;
    if (auto* ai = clerk->GetComponent<CharacterAI>()) ai->AttackerAdd(body);
    if (auto* status = clerk->GetComponent<CharacterStatus>()) status->AddLike(culprit->ID, -100);
    // Inside the loop, so it needs at least one clerk still there.
    if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->HumanConveniRunaway = true;
  }
}

}  // namespace game
