#pragma once
// The town's weapon and ammunition item types (used when saved weapons are
// given back) and the hidden weapon-test object shown for the debug name.
#include <string>

#include "engine/core/Component.h"

namespace packages::controller {
class ItemType;
}

namespace game {

class WeaponManager : public engine::Behaviour {
 public:
  static inline engine::Handle<WeaponManager> Instance;
  // The controlled character's name that unlocks the test weapons.
  static inline std::string DebugName = "ヌポリカヘメソ";

  packages::controller::ItemType *Pistol = nullptr, *Shotgun = nullptr, *AssaultRifle = nullptr,
                                 *SniperRifle = nullptr, *RocketLauncher = nullptr, *Katana = nullptr,
                                 *SlingShot = nullptr, *PistolBullet = nullptr, *ShotgunBullet = nullptr,
                                 *AssaultRifleBullet = nullptr, *SniperRifleBullet = nullptr,
                                 *RocketLauncherBullet = nullptr;
  engine::Handle<engine::GameObject> WeaponTest;
  bool Loaded = false;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void MakeWeaponTeest();
};

// A marker: nothing but its presence.
class KillableObject : public engine::Behaviour {};

}  // namespace game
