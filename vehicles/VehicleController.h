#pragma once
// The town's cars on the vehicle package: impacts cost the car health (a
// wrecked car carries the package's broken flag), an unseen car skips its visual and
// contact work, and the car is guarded against invalid positions and falls
// through the world.
#include "engine/core/GameObject.h"
#include "packages/vehicle/VehicleController.h"

namespace game {

class CarHealth;
class IsRendered;

class VehicleController : public packages::vehicle::VehicleController {
 public:
  // Below this height the car fell through the world and is put back at kRescueHeight.
  static constexpr float kFallHeight = -10.0f;
  static constexpr float kRescueHeight = 3.0f;
  // Health one summed impact costs.
  static constexpr float kDamagePerImpact = 5.0f;
  // Position guard code of a contact entry.
  static constexpr int kContactCheck = 99;

  // Last position known to be valid.
  engine::Vector3 PositionBU;
  engine::Handle<CarHealth> m_CarHealth;
  engine::Handle<IsRendered> m_IsRender;

  void Start() override;
  void Update() override;

  // The position guard: an invalid position goes back to PositionBU (at rest),
  // a valid one is kept as PositionBU.
  void BugCheck(int code);
  // Seen by a camera; a car without a visibility marker counts as seen.
  bool OnScreen() const;

 protected:
  void OnSetupDone() override;
  bool FilterContact(const engine::Collision& c) override;
  bool VisualsAllowed() const override { return OnScreen(); }
  void OnImpact() override;
};

}  // namespace game
