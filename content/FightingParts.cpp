#include "content/FightingParts.h"

#include "characters/CharacterRespawner.h"
#include "characters/CharacterStatus.h"
#include "characters/DamageVisualization.h"
#include "characters/Die.h"
#include "characters/RagdollGenerater.h"
#include "characters/RagdollManager.h"
#include "packages/controller/Health.h"

namespace content {

void ConnectFightingLinks() {
  game::CharacterStatus::Links::SetHealthMuteki = [](packages::controller::Health* h, bool on) {
    if (h) h->Muteki(on);
  };
}

void AddFightingParts(engine::GameObject* body, int sex) {
  ConnectFightingLinks();
  auto* ragdoll = body->AddComponent<game::RagdollGenerater>();
  if (game::RagdollManager* m = game::RagdollManager::Instance.get()) ragdoll->RagdollCopy = m->Template(sex, false);
  body->AddComponent<game::DamageVisualization>();
  body->AddComponent<game::Die>();
  auto* respawner = body->AddComponent<game::CharacterRespawner>();
  respawner->m_MinRespawnTime = respawner->m_MaxRespawnTime = kTownRespawnDelay;
}

}  // namespace content
