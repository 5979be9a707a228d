#pragma once
// Fists, feet and the katana of a character: a short lock-on that turns the
// wielder toward the nearest living target in its list, damage that grows with
// the wielder's strength (the legs' in a kick), one hit per kick window, and
// the friendly-fire rule ending a hit on a townsperson after the health entry.
#include "packages/controller/MeleeWeapon.h"

namespace game {

class CharacterStatus;

class MeleeWeapon : public packages::controller::MeleeWeapon {
 public:
  // Squared distance from the hand within which a listed body is locked on to.
  static constexpr float kLockOnSqr = 3.8f;
  // Between these squared distances the wielder also steps half-way in.
  static constexpr float kStepInMinSqr = 3.0f;
  static constexpr float kStepInMaxSqr = 4.0f;

  engine::Handle<CharacterStatus> m_CharacterStatus;

 protected:
  void BeforeSwing() override;
  bool ContactCounts(const engine::Collision& c) override;
  float SwingDamage() override;
  bool EndsAfterHealth(packages::controller::Health* health) override;

 private:
  CharacterStatus* Status();
};

}  // namespace game
