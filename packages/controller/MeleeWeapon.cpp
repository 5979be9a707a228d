/*
 * Runs one melee swing at a time as a time window in which the weapon's colliders are live. TryUse
 * opens the window and Update closes it through EndUse once the duration has passed. Collision and
 * trigger contacts both end up in HitboxCollision, which filters them and passes the survivors to
 * Attack for damage, push, event and effects. The hit list and hit flag belong to one swing and
 * are reset when the next one starts.
 */
#include "packages/controller/MeleeWeapon.h"

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Health.h"
#include "packages/controller/ObjectPool.h"
#include "packages/controller/SurfaceEffects.h"

namespace packages::controller {

using engine::Vector3;

void MeleeWeapon::Awake() {
  Item::Awake();
  if (!m_Collider) m_Collider = GetComponent<engine::Collider>();
  SetColliders(false);
}

void MeleeWeapon::SetColliders(bool on) {
  if (auto* c = m_Collider.get()) c->SetEnabled(on);
  for (auto& h : m_AttackHitboxes)
    if (auto* c = h.get()) c->SetEnabled(on);
}

bool MeleeWeapon::TryUse() {
  // A swing that has run its time is closed here without waiting for Update; one still running
  // refuses the new request.
  if (m_InUse) EndUse();
  if (m_InUse) return false;
  const float now = engine::Time::time();
  // With a delay of 0.5, a swing at 10.0 blocks requests up to and including 10.5. The initial
  // minus infinity lets the first swing through at any time.
  if (m_LastAttackTime + m_AttackDelay >= now) return false;
  BeforeSwing();
  m_LastAttackTime = now;
  m_InUse = true;
  m_AttackHit = false;
  m_HitList.clear();
  SetColliders(true);
  if (engine::GameObject* c = m_Character.get()) EventHandler::ExecuteEvent(c, "OnItemUse");
  return true;
}

void MeleeWeapon::EndUse() {
  if (!m_InUse) return;
  // Stopping use also comes through here, so letting go early does not cut a swing short.
  if (engine::Time::time() - m_LastAttackTime < m_AttackDuration) return;
  m_InUse = false;
  SetColliders(false);
}

void MeleeWeapon::Update() {
  if (m_InUse) EndUse();
}

void MeleeWeapon::OnCollisionEnter(const engine::Collision& c) { HitboxCollision(c); }

void MeleeWeapon::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::Collision c;
  c.collider = other;
  c.rigidbody = other->attachedRigidbody();
  const Vector3 at = transform()->position();
  engine::ContactPoint p;
  p.point = other->ClosestPoint(at);
  const Vector3 away = at - p.point;
  // When the closest point coincides with the weapon's position there is no direction to
  // normalize, so the reverse of the weapon's forward stands in.
  p.normal = away.sqrMagnitude() > 1e-8f ? away.normalized() : -transform()->forward();
  p.thisCollider = m_Collider.get();
  p.otherCollider = other;
  c.contacts.push_back(p);
  HitboxCollision(c);
}

void MeleeWeapon::HitboxCollision(const engine::Collision& c) {
  engine::Collider* other = c.collider;
  if (!other || !m_Character || !m_InUse) return;
  engine::GameObject* touched = other->gameObject();
  if (gameObject()->CompareTag("Player") && touched->CompareTag("Player")) return;
  // The mask holds one bit per layer: layer 3 is tested against 8.
  if (!(m_AttackLayers & (1 << touched->layer()))) return;
  if (!ContactCounts(c)) return;
  const Vector3 point = c.contacts.empty() ? other->ClosestPoint(transform()->position()) : c.contacts[0].point;
  const Vector3 normal = c.contacts.empty() ? -transform()->forward() : c.contacts[0].normal;
  Attack(other->transform(), point, normal);
}

void MeleeWeapon::Attack(engine::Transform* hitTransform, const Vector3& hitPoint, const Vector3& hitNormal) {
  if (!hitTransform) return;
  if (m_SingleHitAttack && m_AttackHit) return;
  // Set for whatever was touched, so with single hits a wall uses up the swing too.
  m_AttackHit = true;
  const float damage = SwingDamage();
  // The normal is negated to push into the surface: normal (0, 0, -1) with force 2 gives (0, 0,
  // 2).
  const Vector3 force = -hitNormal * m_ImpactForce;
  engine::GameObject* hit = hitTransform->gameObject();
  if (Health* health = hit->GetComponentInParent<Health>()) {
    // Several colliders can lead to the same parent health; a repeat contact leaves here, before
    // damage, event and effects.
    for (auto& h : m_HitList)
      if (h.get() == health) return;
    m_HitList.emplace_back(health);
    health->Damage(damage, hitPoint, force, m_Character.get(), hit);
    if (EndsAfterHealth(health)) return;
  } else if (auto* rb = hit->GetComponent<engine::Rigidbody>(); rb && !rb->isKinematic() && m_ImpactForce > 0) {
    rb->AddForceAtPosition(force, hitPoint, engine::ForceMode::Impulse);
  }
  if (!m_DamageEvent.empty())
    EventHandler::ExecuteEvent<float, Vector3, Vector3, engine::GameObject*>(hit, m_DamageEvent, damage, hitPoint,
                                                                             force, m_Character.get());
  MeleeEffects(hitTransform, hitPoint, hitNormal);
}

void MeleeWeapon::MeleeEffects(engine::Transform* hitTransform, const Vector3& hitPoint, const Vector3& hitNormal) {
  const SurfaceEffect e = SurfaceEffects::Lookup(hitTransform->gameObject()->tag(), m_ItemType);
  if (engine::GameObject* spark = e.m_Spark.get())
    ObjectPool::Instantiate(spark, hitPoint, engine::Quaternion::LookRotation(hitNormal));
  if (!e.m_Sound.empty())
    if (auto clip = engine::AudioClip::Find(e.m_Sound)) engine::AudioSource::PlayClipAtPoint(clip, hitPoint);
}

}  // namespace packages::controller
