#include "characters/ShieldUpTrigger.h"

#include "characters/CharacterHealth.h"
#include "core/Localize.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void ShieldUpTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger() || !other->CompareTag("Player")) return;
  engine::GameObject* body = other->gameObject();
  auto* health = body->GetComponentInParent<CharacterHealth>();
  if (!health) return;  // the pickup stays for a body that can wear it
  // The maximum first: the shield is held within it.
  health->SetMaxShield(static_cast<float>(SetMax));
  health->SetCurrentShield(static_cast<float>(amount));
  if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager"))
    if (const int se = sound->GetSeIndex("se_shield2"); se >= 0) sound->PlaySe(se);
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    sm->MessageAdd(Localize::Instance ? Localize::Instance->FindKey(kMessageKey) : std::string(kMessageKey));
  engine::Destroy(gameObject());
}

}  // namespace game
