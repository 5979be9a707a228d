#pragma once
// The free-fall tower's platform: the tower's animation switches the
// platform's ramming on and off and opens or closes its bars.
#include "engine/core/Component.h"
#include "engine/core/Methods.h"

namespace engine {
class Animator;
}

namespace game {

class CarAttack;

class YuenchiFreeFallNoribaMove : public engine::Behaviour {
 public:
  engine::Handle<engine::Animator> NoribaA;
  engine::Handle<CarAttack> m_CarAttack;

  static void RegisterMethods(engine::MethodTable& m) {
    m.Add("AttackSwitch", &YuenchiFreeFallNoribaMove::AttackSwitch);
    m.Add("NoribaClose", &YuenchiFreeFallNoribaMove::NoribaClose);
  }

  void Awake() override;
  // Ramming damage on for 1, off for any other value.
  void AttackSwitch(int bl);
  // The bars' "ON" flag for 0 or 1; other values change nothing.
  void NoribaClose(int bl);
};

}  // namespace game
