#pragma once
// A gun: an item that fires its type's ammunition.
#include "packages/controller/Item.h"

namespace packages::controller {

class ShootableWeapon : public Item {};

}  // namespace packages::controller
