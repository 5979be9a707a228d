/*
 * Turns a physics contact into an impact. OnCollisionEnter filters the touching object by tag,
 * switch and layer, plays the sound, ends a segway ride, then hands the contact point and normal
 * to Collide. Start has to come first, because it stores the originator passed to Collide and the
 * colliders that AttackSwitch toggles.
 */
#include "places/BombEnterTrigger.h"

#include "characters/SegwayRide.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Methods.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/DamageVisualization.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "vehicles/SegwayController.h"

namespace game {

// Invoke finds its target by this string, so it must match the name used in OnCollisionEnter.
void BombEnterTrigger::RegisterMethods(engine::MethodTable& m) { m.Add("ActiveFalse", &BombEnterTrigger::ActiveFalse); }

void BombEnterTrigger::Start() {
  m_Originator = gameObject();
  m_Rigidbody = GetComponent<engine::Rigidbody>();
  m_Colliders.clear();
  // The true argument takes in colliders on inactive children too, so AttackSwitch reaches them as
  // well.
  for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) m_Colliders.emplace_back(c);
}

void BombEnterTrigger::OnCollisionEnter(const engine::Collision& c) {
  engine::GameObject* other = c.gameObject();
  if (!other || !enabled()) return;
  if (!AttackPlayer && other->CompareTag("Player")) return;
  if (!ON) return;
  // The mask holds one bit per layer: an object on layer 8 passes only if bit 256 is set, and the
  // default ~0 lets every layer through.
  if (!(m_AttackLayer & (1 << other->layer()))) return;
  if (m_DefaultImpactSound) {
    const SoundManager* sound = SoundManager::Instance.get();
    engine::AudioSource::PlayClipAtPoint(m_DefaultImpactSound, other->transform()->position(),
                                         sound ? sound->volume.se : 1.0f);
  }
  if (other->CompareTag("Segway")) {
    auto* segway = other->GetComponent<SegwayController>();
    if (segway && segway->enabled())
      if (engine::GameObject* rider = segway->RidingCharacter.get()) {
        if (auto* cc = rider->GetComponent<packages::controller::RigidbodyCharacterController>()) {
          if (auto* dv = cc->GetAbility<packages::controller::DamageVisualization>()) dv->StopAbility(true);
          if (auto* ride = cc->GetAbility<SegwayRide>()) ride->StopAbility(true);
        }
      }
  }
  // A collision without contact points falls back to the other object's position and an upward
  // normal, so contacts[0] is never read from an empty list.
  const engine::Vector3 point = c.contacts.empty() ? other->transform()->position() : c.contacts[0].point;
  const engine::Vector3 normal = c.contacts.empty() ? engine::Vector3::up() : c.contacts[0].normal;
  Collide(m_Originator.get(), other->transform(), point, normal, m_DestroyOnCollision);
  if (DisableOnHit) {
    gameObject()->SetActive(false);
    Invoke("ActiveFalse", kDestroyDelay);
    // Further contacts now stop at the enabled() check above.
    SetEnabled(false);
  }
}

void BombEnterTrigger::AttackSwitch(bool m_on, bool col_on) {
  // The two arguments are independent: ON decides whether a contact is acted on, col_on whether
  // the colliders are enabled at all.
  ON = m_on;
  for (const auto& h : m_Colliders)
    if (engine::Collider* col = h.get()) col->SetEnabled(col_on);
}

void BombEnterTrigger::ActiveFalse() { engine::Destroy(gameObject()); }

}  // namespace game
