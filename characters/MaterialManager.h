#pragma once
// The weapons' materials behind the pink-weapon setting: the player's guns, the
// weapon pickups and the placed weapons turn pink, or back to their own materials.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace engine {
class Material;
}

namespace game {

class MaterialManager : public engine::Behaviour {
 public:
  static inline engine::Handle<MaterialManager> Instance;

  std::shared_ptr<engine::Material> WeaponRocketLauncher, WeaponPistol, WeaponAssaultRifle, WeaponSniperRifle,
      WeaponShotGun, WeaponPink;
  // The player's shootable weapons, found again on every switch.
  std::vector<engine::Handle<engine::GameObject>> Weapons;
  std::vector<engine::Handle<engine::GameObject>> PickupWeapons, SpawnedWeapons;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void OnDestroy() override { engine::ReleaseInstance(this, Instance); }

  // The shootable weapons below the played body's right hand, hidden ones too.
  bool GetPlayerWeapons();
  void SetWeaponPink();
  void ResetWeaponColor();
};

}  // namespace game
