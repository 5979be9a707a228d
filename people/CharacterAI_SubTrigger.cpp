#include "people/CharacterAI_SubTrigger.h"

#include "characters/CharacterStatus.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "people/CharacterAI.h"

namespace game {

namespace {
constexpr int kIgnoreRaycastLayer = 2;
const char* const kNames[] = {"SubTriggerSmall", "SubTriggerMiddle", "SubTriggerBig", "SubTriggerOther"};
}  // namespace

void CharacterAI_SubTrigger::Awake() {
  m_CharacterAI = GetComponentInParent<CharacterAI>(true);
  m_CharacterStatus = GetComponentInParent<CharacterStatus>(true);
}

void CharacterAI_SubTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger() || !other->CompareTag("Player")) return;
  CharacterAI* ai = m_CharacterAI.get();
  if (!ai) return;
  switch (triggerType) {
    case TriggerType::Small:
      ai->OnTriggerEnterSmall(other);
      break;
    case TriggerType::Middle:
      ai->ChaseTriggerEnter(other);
      break;
    default:
      // A far volume only reports the player leaving: switched off on entering
      // it would never see the leave.
      return;
  }
  gameObject()->SetActive(false);
}

void CharacterAI_SubTrigger::OnTriggerExit(engine::Collider* other) {
  if (!other || other->isTrigger()) return;
  CharacterAI* ai = m_CharacterAI.get();
  if (!ai) return;
  switch (triggerType) {
    case TriggerType::Small: ai->OnTriggerExitSmall(other); break;
    case TriggerType::Middle: ai->OnTriggerExitMiddle(other); break;
    case TriggerType::Big: ai->OnTriggerExitBig(other); break;
    case TriggerType::Other: break;
  }
}

CharacterAI_SubTrigger* CharacterAI_SubTrigger::Add(engine::GameObject* body, TriggerType type, float radius) {
  engine::GameObject* go = engine::GameObject::Create(kNames[static_cast<int>(type)]);
  go->transform()->SetParent(body->transform(), false);
  go->transform()->SetLocalPosition({0, 0.8f, 0});
  // Out of every query: alerts and seat searches never find it.
  go->SetLayer(kIgnoreRaycastLayer);
  auto* rb = go->AddComponent<engine::Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* sphere = go->AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(radius);
  auto* sub = go->AddComponent<CharacterAI_SubTrigger>();
  sub->triggerType = type;
  sub->m_CharacterAI = body->GetComponent<CharacterAI>();
  sub->m_CharacterStatus = body->GetComponent<CharacterStatus>();
  return sub;
}

}  // namespace game
