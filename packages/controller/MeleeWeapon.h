#pragma once
// A weapon swung by hand (fists, feet, a sword). A swing switches the weapon's
// collider and hitboxes on; a contact during the swing damages the health the
// touched object (or one of its parents) has, once per health and swing, or
// pushes a loose rigid body.
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "packages/controller/Item.h"

namespace engine {
class Collider;
}

namespace packages::controller {

class Health;

class MeleeWeapon : public Item {
 public:
  // One hit per swing.
  bool m_SingleHitAttack = false;
  // Extra event raised on the hit object with (damage, point, force, wielder); empty: none.
  std::string m_DamageEvent;
  float m_DamageAmount = 10.0f;
  float m_ImpactForce = 2.0f;
  // Seconds between swings.
  float m_AttackDelay = 0.5f;
  // Seconds a swing lasts.
  float m_AttackDuration = 0.4f;
  // Layers the weapon hits.
  int m_AttackLayers = ~0;
  std::vector<engine::Handle<engine::Collider>> m_AttackHitboxes;
  // The weapon's own collider (found on the object when unset).
  engine::Handle<engine::Collider> m_Collider;

  float m_LastAttackTime = -std::numeric_limits<float>::infinity();
  std::vector<engine::Handle<Health>> m_HitList;
  bool m_AttackHit = false;

  void Awake() override;
  void Update() override;
  bool TryUse() override;
  void TryStopUse() override { EndUse(); }
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnTriggerEnter(engine::Collider* other) override;

  // Ends the swing once it has lasted its time.
  void EndUse();
  // A contact of a hitbox or of the weapon itself.
  virtual void HitboxCollision(const engine::Collision& c);
  virtual void Attack(engine::Transform* hitTransform, const engine::Vector3& hitPoint,
                      const engine::Vector3& hitNormal);

 protected:
  // Before a swing starts (a lock-on turns the wielder).
  virtual void BeforeSwing() {}
  // Whether a contact that passed the layer test counts.
  virtual bool ContactCounts(const engine::Collision&) { return true; }
  virtual float SwingDamage() { return m_DamageAmount; }
  // After the health took the hit: true ends the contact there.
  virtual bool EndsAfterHealth(Health*) { return false; }
  // The spark and sound of the hit surface.
  virtual void MeleeEffects(engine::Transform* hitTransform, const engine::Vector3& hitPoint,
                            const engine::Vector3& hitNormal);
  void SetColliders(bool on);
};

}  // namespace packages::controller
