/*
 * Sorts each hit into a reaction type, then lets the speech and the animation follow from it.
 * TookDamage drops the hits that get no reaction, takes the type from the hit point, lets the
 * attacker's held item override it, and only then calls the speech and PlayReaction. The sibling
 * components it works with are held by handle and looked up through CacheParts.
 */
#include "characters/DamageVisualization.h"

#include "characters/CharacterHealth.h"
#include "characters/RagdollGenerater.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/Item.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/ChatEvent.h"
#include "engine/core/Debug.h"

namespace game {

void DamageVisualization::Awake() {
  packages::controller::DamageVisualization::Awake();
  CacheParts();
}

void DamageVisualization::Start() {
  packages::controller::DamageVisualization::Start();
  CacheParts();
  // Set after the last lookup: from here on CacheParts returns at once, so a component added later
  // is not picked up.
  m_PartsCached.value = true;
}

// Parts added after this woke are found until the body has started.
void DamageVisualization::CacheParts() {
  if (m_PartsCached.value) return;
  engine::GameObject* body = gameObject();
  if (!m_RagdollGenerater) m_RagdollGenerater = body->GetComponent<RagdollGenerater>();
  if (!m_ChatEvent) m_ChatEvent = body->GetComponent<ChatEvent>();
  if (!m_Health) m_Health = body->GetComponent<packages::controller::Health>();
}

void DamageVisualization::TookDamage(float amount, engine::Vector3 position, engine::Vector3,
                                     engine::GameObject* attacker) {
  engine::GameObject* body = gameObject();
  if (body->CompareTag("Car") || (attacker && attacker->CompareTag("Car"))) return;
  CacheParts();
  packages::controller::Health* health = m_Health.get();
  if (RagdollGenerater* ragdoll = m_RagdollGenerater.get()) {
    if (ragdoll->isRagDoll || (health && health->currentHealth() <= 0.0f)) return;
    engine::Debug::Log(std::string("DamageVisualization Start m_RagdollGenerater.isRagDoll=") +
                       (ragdoll->isRagDoll ? "True" : "False") + " " + body->name);
  }
  // The direction stands unless the item check below replaces it; the speech is then given the
  // final type.
  m_DamageType = DirectionOf(position);
  if (attacker)
    if (auto* inv = attacker->GetComponent<packages::controller::Inventory>())
      if (packages::controller::Item* item = inv->GetCurrentItem(true)) {
        const std::string& itemName = item->gameObject()->name;
        if (itemName.find("Fire") != std::string::npos) {
          engine::Debug::Log("DamageVisualization AttackerItem=" + itemName + " name=" + body->name);
          m_DamageType = DamageType::Fire;
        }
      }
  // The amount is subtracted here for the test: with 30 health left, a hit of 20 leaves 10 and is
  // spoken of, while a hit of 30 leaves 0 and only plays the reaction.
  if (ChatEvent* chat = m_ChatEvent.get(); chat && health && health->currentHealth() - amount > 0.0f) {
    chat->OnDamage(attacker, amount, m_DamageType);
    if (auto* ch = dynamic_cast<CharacterHealth*>(health)) ch->ReactionSpoke();
  }
  if (auto* c = controller()) c->TryStopGenericAnime();
  PlayReaction();
}

}  // namespace game
