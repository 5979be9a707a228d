#pragma once
// One item: a catalogue entry and a carried copy alike.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ItemSub : public engine::Behaviour {
 public:
  enum class Type : int {
    Money = 0,
    None = 1,
    Recovery = 2,
    Treasures = 3,
    Eat = 4,
    Drink = 5,
    Key = 6,
    HairAcce = 7,
    RocketBullet = 8,
    PistolBullet = 9,
    AssaultRifleBullet = 10,
    SniperRifleBullet = 11,
    ShotGunBullet = 12,
    Medicine = 13,
    LandMine = 14,
    RollingPlate = 15,
    Kaban = 16,
    DanceMyst = 17,
    Charm = 18,
  };

  // Identity in the save and localisation key.
  std::string Name;
  int Amount = 1;
  int Recovery = 0;
  Type type = Type::None;
  int value = 100;
  bool OnlyOne = false;
  // Optional lid or wrapper.
  engine::Handle<engine::GameObject> CoverObj;

  // Hides every child except the cover.
  void RemoveNoneCover();
  // Every direct child active again (lids and wrappers back on).
  void ResetCover();
};

}  // namespace game
