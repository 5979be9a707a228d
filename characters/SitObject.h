#pragma once
// A seat: where a body sits and how many may sit on it at once.
#include "engine/Engine.h"

namespace game {

class SitObject : public engine::Behaviour {
 public:
  // Keep a seated body frozen when it is woken.
  bool Freeze = false;
  // Bodies it takes at once, and those sitting on it now.
  int Capacity = 1;
  int Sitters = 0;

  bool CanSit() const { return Sitters < Capacity; }
  bool isSitting() const { return Sitters > 0; }
};

}  // namespace game
