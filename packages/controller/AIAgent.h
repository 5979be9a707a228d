#pragma once
// Base of the components that steer a body for an NPC brain. It holds the
// brain's target; while the body aims, it faces the target.
#include "engine/core/Transform.h"

namespace packages::controller {

class RigidbodyCharacterController;

class AIAgent : public engine::Behaviour {
 public:
  // Before the controller's step.
  static constexpr int ExecutionOrder = -10;

  void Awake() override;
  void FixedUpdate() override;

  engine::Transform* Target() const { return m_Target.get(); }
  void SetTarget(engine::Transform* target) { m_Target = target; }

 protected:
  RigidbodyCharacterController* controller() const { return m_Controller.get(); }
  // The rotation facing the target while the controller aims; false otherwise.
  bool TargetLookRotation(engine::Quaternion& rotation) const;
  // Faces the target while the controller aims.
  void LookAtTarget();

  engine::Handle<engine::Transform> m_Target;
  engine::Handle<RigidbodyCharacterController> m_Controller;
};

}  // namespace packages::controller
