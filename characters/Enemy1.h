#pragma once
// The simplest enemy: its navigation agent walks to the goal and follows it
// when the goal moves (checked on three counter values of the town's cycle).
#include "engine/core/Component.h"
#include "engine/navigation/NavMeshAgent.h"

namespace packages::controller {
class RigidbodyCharacterController;
}

namespace game {

class Enemy1 : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> player;
  engine::Handle<packages::controller::RigidbodyCharacterController> RigidCC;
  engine::Handle<engine::Transform> goal;
  engine::Handle<engine::NavMeshAgent> agent;

  void Start() override;
  void Update() override;
};

}  // namespace game
