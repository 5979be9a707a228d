#pragma once
// A character's gun: no decals, dust, shells or muzzle smoke in memory-save
// mode; the pooled spark smoke at every hit and the surface's impact sound at
// the effect volume. An empty gun reloads from its reserve when fired.
#include "packages/controller/ShootableWeapon.h"

namespace game {

class ShootableWeapon : public packages::controller::ShootableWeapon {
 public:
  // The effect manager's spark smoke (ParticleManager.Ptype SparkSmoke1).
  static constexpr int kSparkSmoke1 = 14;

  void Awake() override;
  // An empty gun loads what its reserve holds before the shot.
  bool TryUse() override;
  // Volume of the impact sound for the effect volume in decibels: -80 silent, 0 full.
  static float ImpactVolume(float seVolumeDb);

 protected:
  void SparkAndSound(engine::Transform* hitTransform, const engine::Vector3& hitPoint,
                     const engine::Quaternion& rotation) override;
};

}  // namespace game
