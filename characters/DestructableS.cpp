/*
 * Turns one contact into its effects. Collide takes one of two exclusive branches, a pooled
 * explosion or a direct hit on the touched object, and both end in AddCollisionEffects. That picks
 * decal and dust by the surface's tag and the item type, with this object's own defaults as the
 * fallback.
 */
#include "characters/DestructableS.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/DecalManager.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Health.h"
#include "packages/controller/Item.h"
#include "packages/controller/LayerManager.h"
#include "packages/controller/ObjectPool.h"
#include "packages/controller/SurfaceEffects.h"

namespace game {

using engine::Vector3;
namespace pc = packages::controller;

void DestructableS::Awake() {
  m_GameObject = gameObject();
  m_Transform = transform();
  m_Collider = GetComponent<engine::Collider>();
}

void DestructableS::OnDisable() {
  if (engine::Collider* c = m_Collider.get()) pc::LayerManager::RevertCollision(c);
}

void DestructableS::Collide(engine::GameObject* originator, engine::Transform* hitTransform, const Vector3& hitPoint,
                            const Vector3& hitNormal, bool) {
  if (engine::GameObject* tmpl = m_Explosion.get()) {
    engine::GameObject* boom = pc::ObjectPool::Instantiate(tmpl, transform()->position(), transform()->rotation());
    if (boom) pc::EventHandler::ExecuteEvent<engine::GameObject*>(boom, "Explode", originator);
  } else if (hitTransform) {
    engine::GameObject* hit = hitTransform->gameObject();
    // The push runs along this object's backward axis, whatever the contact normal is.
    const Vector3 force = -transform()->forward() * m_ImpactForce;
    // Sent whether or not damage follows, so items and bodies without health hear it too.
    if (!m_DamageEvent.empty())
      pc::EventHandler::ExecuteEvent<float, Vector3, Vector3, engine::GameObject*>(hit, m_DamageEvent, m_DamageAmount,
                                                                                   hitPoint, force, originator);
    // An item shields its holder: without this test the parent search below could climb from a
    // held weapon to the health of the body carrying it.
    if (!hit->GetComponentInParent<pc::Item>()) {
      pc::Health* health = hit->GetComponentInParent<pc::Health>();
      // Living health receives the force through Damage; the direct impulse is for things without
      // health or already dead, so this method does not apply both.
      if (health && health->currentHealth() > 0.0f) {
        health->Damage(m_DamageAmount, hitPoint, force, 0.0f, originator, hit);
      } else if (m_ImpactForce > 0) {
        if (auto* rb = hit->GetComponent<engine::Rigidbody>())
          rb->AddForceAtPosition(force, hitPoint, engine::ForceMode::Impulse);
      }
    }
  }
  AddCollisionEffects(hitTransform, hitPoint, hitNormal);
}

void DestructableS::AddCollisionEffects(engine::Transform* hitTransform, const Vector3& hitPoint,
                                        const Vector3& hitNormal) {
  const engine::Quaternion rotation = engine::Quaternion::LookRotation(hitNormal);
  pc::SurfaceEffect e;
  if (hitTransform) e = pc::SurfaceEffects::Lookup(hitTransform->gameObject()->tag(), m_ParentItemType);
  // One bit per layer: layer 8 is tested against 256. A contact without a transform has no layer
  // to test and takes the default decal.
  const bool decals = !hitTransform || (m_DecalLayers & (1 << hitTransform->gameObject()->layer()));
  if (decals) {
    engine::GameObject* decal = e.m_Decal ? e.m_Decal.get() : m_DefaultDecal.get();
    if (decal)
      pc::DecalManager::Spawn(decal, hitPoint + hitNormal * 0.02f, decal->transform()->rotation() * rotation,
                              hitTransform);
  }
  // The layer mask does not apply to dust: a surface that refuses decals still raises it.
  engine::GameObject* dust = e.m_Dust ? e.m_Dust.get() : m_DefaultDust.get();
  if (dust) pc::ObjectPool::Instantiate(dust, hitPoint, dust->transform()->rotation() * rotation);
}

}  // namespace game
