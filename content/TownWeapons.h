#pragma once
// The weapons a player body can own (data/items/weapons.json): the katana and
// five guns with their ammunition, by the item names the save records use.
// Each player body carries all of them out of sight under its right hand; the
// inventory shows the one in hand, the HUD's Fire button uses it and WeaponR
// takes out the next.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace packages::controller {
class ItemType;
}

namespace content {

struct TownWeapon {
  std::string name;    // the item type's name: "Katana", "Pistol", ...
  bool melee = false;  // a blade; else a gun
  std::string bullet;  // a gun's ammunition item type
  float damage = 10;
  float force = 1;
  float rate = 1;      // uses a second
  float reach = 1;     // a blade's swing radius
  float range = 50;    // a gun's hitscan range
  int rounds = 0;      // ammunition that comes with a pickup
  engine::Vector3 size{0.1f, 0.1f, 0.3f};
  engine::Color color{0.5f, 0.5f, 0.5f, 1};
};

struct TownWeaponList {
  std::vector<TownWeapon> weapons;
  // Throws TownWeaponError naming the file and entry.
  static TownWeaponList Parse(const std::string& text, const std::string& file);
  // data/items/weapons.json; an unreadable or bad file logs and gives no weapons.
  static const TownWeaponList& Shipped();
  const TownWeapon* Find(const std::string& name) const;
};

struct TownWeaponError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The item type of a shipped weapon or of its ammunition; null when unknown.
packages::controller::ItemType* TownWeaponType(const std::string& name);

// The fist (Fire with empty hands punches), every shipped weapon under the
// right hand and the inventory's buttons (on while the body is played).
void AddPlayerWeapons(engine::GameObject* body);

// The pickup that hands out the weapon whose name contains `word` and its
// rounds; false when no shipped weapon matches.
bool FillWeaponPickup(engine::GameObject* pickup, const std::string& word);

}  // namespace content
