/*
 * Collision and trigger contacts both end in Collect, which counts the figure with ScrubManager,
 * plays a sound and removes it.
 */
#include "places/GetTriggerCollection.h"

#include "characters/CharacterStatus.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "places/ScrubManager.h"

namespace game {

void GetTriggerCollection::OnCollisionEnter(const engine::Collision& collision) { Collect(collision.collider); }

void GetTriggerCollection::OnTriggerEnter(engine::Collider* other) { Collect(other); }

void GetTriggerCollection::Collect(engine::Collider* other) {
  if (!ScrubManager::IsPlayerSolid(other) || gtype != GType::Scrub) return;
  // A figure counts once, even when two contacts arrive in one step.
  if (!gameObject()->activeSelf()) return;
  if (auto* quest = engine::Required(ScrubManager::Instance, "ScrubManager")) quest->AddScrub();
  if (auto* sound = SoundManager::Instance.get()) sound->PlaySe("itemgd");
  // Switching off comes first because the activeSelf test above reads it: a second contact then
  // stops there. With DoDestroy false the figure stays in the scene, hidden but not destroyed.
  gameObject()->SetActive(false);
  if (DoDestroy) engine::Destroy(gameObject());
  if (MakeParticleOnDestroy)
    if (const auto& make = CharacterStatus::Links::MakeParticle) make(gameObject(), ptype, true);
}

}  // namespace game
