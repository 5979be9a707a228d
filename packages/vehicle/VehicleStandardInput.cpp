/*
 * Copies the touch axes and handbrake button into the car's controller each frame, and zeroes its
 * inputs when disabled.
 */
#include "packages/vehicle/VehicleStandardInput.h"

#include "engine/core/GameObject.h"
#include "packages/touch/TouchControls.h"
#include "packages/vehicle/VehicleController.h"

namespace packages::vehicle {

using packages::touch::TouchControls;

void VehicleStandardInput::Update() {
  VehicleController* car = GetComponent<VehicleController>();
  if (!car) return;
  car->steerInput = TouchControls::GetAxis(steerAxis);
  car->throttleInput = TouchControls::GetAxis(throttleAxis);
  // No separate brake control: the controller itself turns throttle against the motion into
  // braking.
  car->brakeInput = 0;
  car->handbrakeInput = !handbrakeButton.empty() && TouchControls::GetButton(handbrakeButton) ? 1.0f : 0.0f;
}

void VehicleStandardInput::OnDisable() {
  // Hands off: the car does not keep the last stick position.
  if (VehicleController* car = GetComponent<VehicleController>()) {
    car->steerInput = car->throttleInput = car->brakeInput = car->handbrakeInput = 0;
  }
}

}  // namespace packages::vehicle
