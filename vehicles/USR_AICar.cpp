#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "vehicles/USR_AICar.h"

namespace game {

void USR_AICar::ResetSpeed() {
  // The vehicle controller's forward top speed becomes KmhToMs(maxFullSpeed) once
  // the vehicle package exists.
  engine::Debug::Log("USR_AICar " + gameObject()->name + ": full speed " + std::to_string(KmhToMs(maxFullSpeed)) +
                     " m/s");
}

}  // namespace game
