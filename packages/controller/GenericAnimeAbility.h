#pragma once
// What the controller's named-animation calls need of the body's named-animation
// ability. The game's own ability derives from this; the controller finds it in
// its ability list (TryStartGenericAnime, TryStopGenericAnime).
#include <string>

#include "packages/controller/Ability.h"

namespace packages::controller {

class GenericAnimeAbility : public Ability {
 public:
  // (Re)starts the ability playing the two states (empty: none on that layer).
  virtual void SetAnimeStart(const std::string& BaseAnimeName, const std::string& UpperAnimeName, bool CanHaveItem,
                             bool canMove, bool AutoStop) = 0;
  // Unforced stop.
  virtual void StopGenericAnime() { StopAbility(); }
};

}  // namespace packages::controller
