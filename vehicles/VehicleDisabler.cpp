/*
 * Puts a car at rest in a single pass at scene start. Each component is looked up on the same
 * object and passed over when absent, so cars with different equipment can share it.
 */
#include "vehicles/VehicleDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/VehicleAudio.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleStandardInput.h"
#include "vehicles/CarAttack.h"

namespace game {

void VehicleDisabler::Start() {
  if (auto* car = GetComponent<packages::vehicle::VehicleController>()) car->SetEnabled(false);
  if (auto* audio = GetComponent<packages::vehicle::VehicleAudio>()) audio->SetEnabled(false);
  if (auto* input = GetComponent<packages::vehicle::VehicleStandardInput>()) input->SetEnabled(false);
  // A kinematic body ignores forces and gravity, so the car holds its place.
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(true);
  if (auto* attack = GetComponent<CarAttack>()) attack->AttackSwitch(false, true);
}

}  // namespace game
