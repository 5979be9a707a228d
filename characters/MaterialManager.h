#pragma once
// The weapons' materials: the pink setting paints every weapon of the player,
// of the pickups and of the placed weapons pink; the reset gives each its own
// material back by the kind named in its object name.
#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Material;
}

namespace game {

class MaterialManager : public engine::Behaviour {
 public:
  static inline engine::Handle<MaterialManager> Instance;

  std::shared_ptr<engine::Material> WeaponRocketLauncher, WeaponPistol, WeaponAssaultRifle, WeaponSniperRifle,
      WeaponShotGun, WeaponPink;
  std::vector<engine::Handle<engine::GameObject>> Weapons;  // the player's, found when asked
  std::vector<engine::Handle<engine::GameObject>> PickupWeapons, SpawnedWeapons;

  void Awake() override { Instance = this; }
  // The shootable weapons in the player's right hand, hidden ones included.
  bool GetPlayerWeapons();
  void SetWeaponPink();
  void ResetWeaponColor();
};

}  // namespace game
