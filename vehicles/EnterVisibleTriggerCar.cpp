/*
 * Sets the visibility of one object when a car with a running controller enters; nothing here
 * reverts it when the car leaves.
 */
#include "vehicles/EnterVisibleTriggerCar.h"

#include "engine/physics/Collider.h"
#include "packages/vehicle/VehicleController.h"

namespace game {

void EnterVisibleTriggerCar::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Car")) return;
  // Only a car being driven: its controller is on.
  bool driven = false;
  // A disabled controller does not end the climb: an enabled one higher up still counts.
  for (engine::Transform* t = other->transform(); t && !driven; t = t->parent())
    if (auto* ctl = t->gameObject()->GetComponent<packages::vehicle::VehicleController>()) driven = ctl->enabled();
  if (!driven) return;
  if (engine::GameObject* obj = Obj.get()) obj->SetActive(!UnVisible);
}

}  // namespace game
