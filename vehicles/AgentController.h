#pragma once
// The steering brain of a self-driving car: once per frame it seeks its target,
// reads its sensor rays (walls, static obstacles, bodies moving away ahead),
// keeps apart from the other agents and backs out when it is stuck. The car
// driver on the same object turns `steerVector` into wheel work.
#include <cstdint>
#include <vector>

#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace game {

class AgentController : public engine::Behaviour {
 public:
  struct WeightsClass {
    float pursuit = 1;
    float avoidObstacle = 1;
    float containment = 1;
    float pathFollowing = 3;
    float seperation = 10;
    float unallignedCollisionAvoidence = 3;
    float queuing = 2;
  };
  struct StrengthClass {
    float pursuitAhead = 10;
    float queuingAhead = 0.1f;  // s of look-ahead
    float seperationDistance = 8;
    float unalignedAvoidenceAhead = 1;  // s
    float containmentAhead = 10;
    float pridictPath = 1;
  };
  struct LimitAndInfluence {
    float maximumDistanceForPursuit = 30;
    float maximumContainmentDistance = 25;
    float maximumObstacleAvoidenceDistance = 20;
    float detectionLength = 5;
    float avoidForce = 1;
    float velocitySensorMultiplier = 0.25f;
  };
  struct ReversingVariables {
    bool canReverse = false;
    float minVelocityForReverseTimeOut = 0.25f;  // m/s
    float reverseTimeOutCounter = 0;
    float reverseTimeOutIn = 0.25f;  // s
    float reversingSensorMultiplier = 0.35f;
    bool reversing = false;
  };

  engine::Handle<engine::Transform> target;
  WeightsClass weights;
  StrengthClass strengths;
  LimitAndInfluence limitersAndInfluencers;
  ReversingVariables reverseControl;
  engine::Vector3 lastMag;
  // Each casts along its own forward; its local z-scale multiplies the length.
  std::vector<engine::Handle<engine::Transform>> sensors;
  engine::Vector3 steerVector;
  bool didHit = false;
  engine::Vector3 lastPos;
  engine::Vector3 velocity;  // m/s
  int whatIsaWall = 0;
  int useSensorsOn = engine::kDefaultRaycastLayers;
  bool showDebugRays = true;
  engine::Vector3 pursuitVelocity;
  std::vector<engine::Handle<AgentController>> allAgents;
  float desiredCurrSepration = 0;
  bool police = false;
  bool isPolicing = false;
  bool initialized = false;
  // The sensor rays are cast every sensorFrames-th steering frame (agents take
  // turns by their ids); the frames between steer by the hits held from then.
  int sensorFrames = 1;

  void SetNewTarget(engine::Transform* newTar) { target = newTar; }
  engine::Vector3 SteerVector() const { return steerVector; }
  engine::Vector3 GetVelocity() const { return velocity; }
  bool SomethingDetected() const { return didHit; }
  bool isReversing() const { return reverseControl.reversing; }
  void SetPolicing(bool status) { isPolicing = status; }
  bool GetPolicing() const { return isPolicing; }
  bool IsAPolice() const { return police; }
  // Every active agent whose police flag is set now.
  static std::vector<AgentController*> OnlyPolice();

  // reversingSensorMultiplier while reversing, velocitySensorMultiplier otherwise.
  float SpeedFactor() const;
  // The separation radius others see: seperationDistance x velocitySensorMultiplier.
  float OthersRadius() const;

  // One frame of steering over `dt` seconds (Update with the frame time).
  void Step(float dt);
  // The combined behaviour vector of this frame (also kept in lastMag).
  engine::Vector3 SteeringBehaviours(float dt);
  engine::Vector3 SeperationLogic(const std::vector<engine::Handle<AgentController>>& agents) const;
  engine::Vector3 UnAllignedCollisionAvoidence(const std::vector<engine::Handle<AgentController>>& agents) const;
  // Seconds until the two come nearest on their present velocities.
  static float GetNearestApproach(const AgentController& self, const AgentController& other);
  engine::Vector3 CheckForQueuing() const;
  const AgentController* GetNeighbourAhead(const std::vector<engine::Handle<AgentController>>& agents) const;
  // Once a target exists: the agent list and the first position.
  void TryInitialize();

  void Update() override;

 private:
  // A sensor's last ray: what it hit, if that still exists.
  struct HeldHit {
    bool hit = false;
    engine::RaycastHit h;
    engine::Handle<engine::Collider> collider;
    engine::Handle<engine::Rigidbody> body;
  };
  // The sensor's ray this frame: cast, or held from the last cast.
  bool SensorRay(size_t index, engine::Transform* sensor, float length, bool cast, engine::RaycastHit& h);
  engine::detail::Fresh<std::vector<HeldHit>> heldHits_;
  engine::detail::Fresh<int> sensorFrame_ = -1;
};

}  // namespace game
