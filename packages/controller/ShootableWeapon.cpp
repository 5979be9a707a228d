/*
 * Fires a gun as an instant ray and plays the effects of what it hits. TryUse checks the shot
 * delay and the item's own conditions, then passes the result of AimDirection to Fire. Fire picks
 * the nearest hit that is not the shooter, applies damage or a push, and hands the spot to
 * AddHitscanEffects, which ends in SparkAndSound. The delays are worked out from the rates in
 * Awake.
 */
#include "packages/controller/ShootableWeapon.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/DecalManager.h"
#include "packages/controller/Health.h"
#include "packages/controller/ObjectPool.h"
#include "packages/controller/SurfaceEffects.h"

namespace packages::controller {

using engine::Vector3;

void ShootableWeapon::Awake() {
  Item::Awake();
  // A rate of 4 shots per second gives a delay of 0.25 s; a rate of 0 gives no delay. Changing
  // m_FireRate afterwards does not alter the cadence, because TryUse reads only the stored delay.
  m_ShotDelay = m_FireRate > 0 ? 1.0f / m_FireRate : 0.0f;
  if (m_RegenerateRate > 0) m_RegenerateDelay = 1.0f / m_RegenerateRate;
}

Vector3 ShootableWeapon::AimDirection() const {
  engine::GameObject* c = m_Character.get();
  if (!c) return transform()->forward();
  // The body aims along its own middle line at the muzzle's height; the shot
  // goes from the muzzle to what that line meets, so a gun held at the side
  // hits what the body faces.
  const Vector3 forward = c->transform()->forward();
  const Vector3 muzzle = transform()->position();
  const Vector3 body = c->transform()->position();
  const Vector3 from{body.x, muzzle.y, body.z};
  // Starts at full range, so with nothing ahead the gun aims at the far end of the body's line.
  // Taking the minimum below finds the nearest hit without relying on the order of the results.
  float reach = m_HitscanFireRange;
  for (const engine::RaycastHit& h : engine::Physics::RaycastAll(from, forward, m_HitscanFireRange, m_AttackLayers,
                                                                 engine::QueryTriggerInteraction::Ignore)) {
    engine::GameObject* hit = h.collider ? h.collider->gameObject() : nullptr;
    if (!hit || hit == c || hit->transform()->IsChildOf(c->transform())) continue;
    reach = std::min(reach, h.distance);
  }
  // With the muzzle 0.3 to the right of the body and a wall 10 ahead, this is 10 forward and 0.3
  // left, a turn of about 1.7 degrees. If the aim point falls on the muzzle itself there is no
  // direction left, and the body's forward is used.
  const Vector3 dir = from + forward * reach - muzzle;
  return dir.sqrMagnitude() > 1e-6f ? dir.normalized() : forward;
}

bool ShootableWeapon::TryUse() {
  const float now = engine::Time::time();
  // The last shot time starts at minus infinity, so the first shot is not held up. Testing the
  // delay first keeps an early try from reaching Item::TryUse, and the time is stored only once
  // that has agreed.
  if (m_ShotDelay > 0 && m_LastShotTime + m_ShotDelay > now) return false;
  if (!Item::TryUse()) return false;
  m_LastShotTime = now;
  if (DustON) ++m_ShellsEjected;
  Fire(AimDirection());
  return true;
}

void ShootableWeapon::Fire(const Vector3& direction) {
  const Vector3 from = transform()->position();
  const Vector3 dir = direction.sqrMagnitude() > 1e-8f ? direction.normalized() : transform()->forward();
  // The shooter's own colliders are behind the muzzle's first hit.
  std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(from, dir, m_HitscanFireRange, m_AttackLayers,
                                                                     engine::QueryTriggerInteraction::Ignore);
  // RaycastAll promises no order, and the loop below stops at the first hit it accepts, so the
  // nearest must come first.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  engine::GameObject* shooter = m_Character.get();
  for (const engine::RaycastHit& h : hits) {
    engine::GameObject* hit = h.collider ? h.collider->gameObject() : nullptr;
    if (!hit || (shooter && (hit == shooter || hit->transform()->IsChildOf(shooter->transform())))) continue;
    const Vector3 force = dir * m_ImpactForce;
    // Health is searched up through the parents, so a collider on a child object still damages its
    // owner, while the child is passed along as the part hit. The direct push is only for bodies
    // without Health; otherwise the force goes to Damage.
    if (Health* health = hit->GetComponentInParent<Health>())
      health->Damage(m_DamageAmount, h.point, force, shooter, hit);
    else if (auto* rb = h.rigidbody; rb && !rb->isKinematic() && m_ImpactForce > 0)
      rb->AddForceAtPosition(force, h.point, engine::ForceMode::Impulse);
    AddHitscanEffects(hit->transform(), h.point, h.normal);
    return;
  }
}

void ShootableWeapon::AddHitscanEffects(engine::Transform* hitTransform, const Vector3& hitPoint,
                                        const Vector3& hitNormal) {
  const engine::Quaternion rotation = engine::Quaternion::LookRotation(hitNormal);
  const std::string& tag = hitTransform->gameObject()->tag();
  const SurfaceEffect e = SurfaceEffects::Lookup(tag, m_ItemType);
  // The layer number selects one bit of the mask: layer 8 tests bit value 256. The decal sits 0.02
  // out along the normal so that it does not lie in the same plane as the surface and flicker.
  if (DustON && (m_DecalLayers & (1 << hitTransform->gameObject()->layer())))
    if (engine::GameObject* decal = e.m_Decal.get())
      DecalManager::Spawn(decal, hitPoint + hitNormal * 0.02f, decal->transform()->rotation() * rotation,
                          hitTransform);
  if (DustON)
    if (engine::GameObject* dust = e.m_Dust.get()) ObjectPool::Instantiate(dust, hitPoint, rotation);
  // Outside the DustON checks, so spark and sound still play when dust and decals are off.
  SparkAndSound(hitTransform, hitPoint, rotation);
}

void ShootableWeapon::SparkAndSound(engine::Transform* hitTransform, const Vector3& hitPoint,
                                    const engine::Quaternion& rotation) {
  const SurfaceEffect e = SurfaceEffects::Lookup(hitTransform->gameObject()->tag(), m_ItemType);
  if (engine::GameObject* spark = e.m_Spark.get()) ObjectPool::Instantiate(spark, hitPoint, rotation);
  if (!e.m_Sound.empty())
    if (auto clip = engine::AudioClip::Find(e.m_Sound)) engine::AudioSource::PlayClipAtPoint(clip, hitPoint);
}

}  // namespace packages::controller
