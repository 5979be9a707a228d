/*
 * Picks the side on which a rider mounts and switches the car's own steering, which stays off from
 * Start until InputON(true) is called.
 */
#include "vehicles/CarRideableObject.h"

#include "vehicles/CarUserControl.h"

namespace game {

void CarRideableObject::Awake() {
  if (!m_MountParent) m_MountParent = transform();
}

void CarRideableObject::Start() { InputON(false); }

engine::Transform* CarRideableObject::GetClosestMount(const engine::Vector3& position) {
  engine::Transform* right = m_RightMount.get();
  engine::Transform* left = m_LeftMount.get();
  // With a single mount set, that one is used at any distance.
  if (!right || !left) {
    m_UseRightMount = right != nullptr;
    return right ? right : left;
  }
  // Squared lengths compare in the same order as real ones, which saves the square roots.
  const float toRight = (right->position() - position).sqrMagnitude();
  const float toLeft = (left->position() - position).sqrMagnitude();
  m_UseRightMount = toRight < toLeft;
  return m_UseRightMount ? right : left;
}

void CarRideableObject::InputON(bool on) {
  if (auto* steering = GetComponent<CarUserControl>()) steering->SetEnabled(on);
}

}  // namespace game
