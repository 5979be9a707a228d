/*
 * Filters collisions by impact speed and by distance to the player, and lets each one that passes
 * play the sound and restart the hide timer.
 */
#include "places/ColliderSound.h"

#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Methods.h"
#include "engine/physics/Collision.h"

namespace game {

void ColliderSound::RegisterMethods(engine::MethodTable& m) { m.Add("DestroyObj", &ColliderSound::DestroyObj); }

void ColliderSound::OnCollisionEnter(const engine::Collision& c) {
  // Squared values save a root: 20 is a speed of about 4.5, and the 500 used below a distance of
  // about 22.4.
  if (c.relativeVelocity.sqrMagnitude() <= kHitSpeedSqr) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  engine::GameObject* player = sm ? sm->m_Character.get() : nullptr;
  if (!player || (player->transform()->position() - transform()->position()).sqrMagnitude() > kHearDistanceSqr)
    return;
  if (!soundfile.empty())
    if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe(soundfile);
  // One pending clear-away, counted from the latest hit.
  CancelInvoke("DestroyObj");
  // Hits at 0 and 100 seconds hide the prop at 280, not at 180.
  Invoke("DestroyObj", kHideDelay);
}

void ColliderSound::DestroyObj() { gameObject()->SetActive(false); }

}  // namespace game
