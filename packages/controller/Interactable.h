#pragma once
// Something in the world the interaction ability can use: a switch, a lever.
// Its trigger volume puts it in reach of a body walking in.
#include "engine/core/Component.h"

namespace packages::controller {

class Interactable : public engine::Behaviour {
 public:
  // Whether it can be used now.
  virtual bool IsInteractionReady() const { return true; }
  // Used by the body that pressed the interaction button.
  virtual void Interact() {}
};

}  // namespace packages::controller
