/*
 * Keeps an assigned mount parent, otherwise uses its own transform.
 */
#include "engine/core/GameObject.h"
#include "vehicles/CarSitPoint.h"

namespace game {

void CarSitPoint::Awake() {
  if (!m_MountParent) m_MountParent = transform();
}

}  // namespace game
