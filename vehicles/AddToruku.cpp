/*
 * Applies torque to the rigid body found in Awake; without a body the call does nothing.
 */
#include "vehicles/AddToruku.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void AddToruku::Awake() { mrigidbody = GetComponent<engine::Rigidbody>(); }

void AddToruku::AddTorque(float torque) {
  if (auto* rb = mrigidbody.get()) rb->AddTorque(transform()->forward() * torque);
}

}  // namespace game
