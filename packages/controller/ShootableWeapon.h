#pragma once
// A gun: an item that fires its type's ammunition. Each shot is a hitscan ray
// from the muzzle along the body's aim: the health it meets takes the damage,
// a loose rigid body is pushed, and the hit surface shows its decal, dust,
// spark and sound.
#include <limits>

#include "packages/controller/Item.h"

namespace packages::controller {

class ShootableWeapon : public Item {
 public:
  float m_DamageAmount = 10.0f;
  float m_ImpactForce = 1.0f;
  float m_HitscanFireRange = 100.0f;
  // Shots per second; 0: as fast as it is used.
  float m_FireRate = 0.0f;
  // Ammunition regained per second while not firing; 0: none.
  float m_RegenerateRate = 0.0f;
  int m_AttackLayers = ~0;
  // Layers whose surfaces take bullet decals.
  int m_DecalLayers = ~0;
  // Hit decals, dust, ejected shells and muzzle smoke are made.
  bool DustON = true;

  void Awake() override;
  bool TryUse() override;

  float shotDelay() const { return m_ShotDelay; }
  float regenerateDelay() const { return m_RegenerateDelay; }
  int shellsEjected() const { return m_ShellsEjected; }

  // One hitscan shot from the muzzle along `direction`.
  void Fire(const engine::Vector3& direction);
  // The effects of one hit.
  virtual void AddHitscanEffects(engine::Transform* hitTransform, const engine::Vector3& hitPoint,
                                 const engine::Vector3& hitNormal);

 protected:
  // The shot's direction: the body's forward, else the gun's.
  engine::Vector3 AimDirection() const;
  // Spark and impact sound of the hit surface.
  virtual void SparkAndSound(engine::Transform* hitTransform, const engine::Vector3& hitPoint,
                             const engine::Quaternion& rotation);

 private:
  float m_ShotDelay = 0.0f;
  float m_RegenerateDelay = 0.0f;
  float m_LastShotTime = -std::numeric_limits<float>::infinity();
  int m_ShellsEjected = 0;
};

}  // namespace packages::controller
