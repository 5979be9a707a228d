/*
 * Passes its own enabled state on to the stick-driven controllers beside it, so switching this one
 * component switches them as well. Either controller may be absent.
 */
#include "vehicles/CarUserControl.h"

#include "engine/core/GameObject.h"
#include "vehicles/CarMainController.h"
#include "vehicles/PlayerCar.h"

namespace game {

void CarUserControl::OnEnable() { Steer(true); }
void CarUserControl::OnDisable() { Steer(false); }

void CarUserControl::Steer(bool on) {
  if (auto* car = GetComponent<PlayerCar>()) car->SetEnabled(on);
  if (auto* push = GetComponent<SimplePushController>()) push->SetEnabled(on);
}

}  // namespace game
