#pragma once
// Lets the navigation agent plan and the character controller walk: the agent
// does not move the body (updatePosition off); every physics step its desired
// velocity becomes the controller's input, and its simulated position is kept
// on the body.
#include "packages/controller/AIAgent.h"

namespace engine {
class NavMeshAgent;
}

namespace packages::controller {

class NavMeshAgentBridge : public AIAgent {
 public:
  // Within this distance of the destination (or the agent's stopping distance,
  // when larger) the body stops.
  float m_ArriveDistance = 0.1f;
  // Slowest walk (m/s) while still short of the destination.
  float m_MinSpeed = 0.6f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  engine::NavMeshAgent* agent() const { return m_Agent.get(); }
  // On its way to the agent's destination.
  bool isWalking() const { return m_Walking; }

 private:
  engine::Handle<engine::NavMeshAgent> m_Agent;
  bool m_Walking = false;
  // Where the body and the agent stood when the agent was last put on the body.
  bool m_Placed = false;
  engine::Vector3 m_PlacedBody;
  engine::Vector3 m_PlacedAgent;
};

}  // namespace packages::controller
