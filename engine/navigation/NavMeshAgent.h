#pragma once
// A character steered along the navmesh by the crowd. The crowd moves it once
// per frame before Update: with updatePosition the Transform follows, without
// it only nextPosition moves (the body may be driven or frozen elsewhere).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

enum class ObstacleAvoidanceType {
  NoObstacleAvoidance,
  LowQualityObstacleAvoidance,
  MedQualityObstacleAvoidance,
  GoodQualityObstacleAvoidance,
  HighQualityObstacleAvoidance,
};

class NavMeshAgent : public Behaviour {
 public:
  NavMeshAgent() = default;
  // A copy takes the settings and joins the crowd on its own when it wakes.
  ~NavMeshAgent() override;

  void OnEnable() override;
  void OnDisable() override;

  // ---- path
  // Requests a path; false when the agent is off the mesh, disabled, or no
  // mesh point lies near the target.
  bool SetDestination(const Vector3& target);
  Vector3 destination() const;
  // Distance along the path corners; Infinity while the path is being computed.
  float remainingDistance() const;
  bool pathPending() const;
  bool hasPath() const;
  NavMeshPathStatus pathStatus() const;
  // The current path's corners from the agent's position.
  NavMeshPath path() const;
  void ResetPath();

  // ---- motion
  Vector3 velocity() const;
  // Overrides the simulated velocity (zero stops the agent at once).
  void SetVelocity(const Vector3& v);
  Vector3 desiredVelocity() const;
  // The simulated position (Transform position when updatePosition is on).
  Vector3 nextPosition() const;
  // Moves the simulated position there along the mesh (teleports when far).
  void SetNextPosition(const Vector3& p);
  // Teleports onto the mesh near `p`, dropping the path.
  bool Warp(const Vector3& p);
  // Relative move constrained to the mesh; the path is kept.
  void Move(const Vector3& offset);
  bool isOnNavMesh() const;

  // ---- settings read by the crowd every frame
  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  bool isStopped = false;
  bool updatePosition = true;
  bool updateRotation = true;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;  // Transform height above the mesh surface
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  int avoidancePriority = 50;  // 0 most important .. 99 least
  int areaMask = -1;
  // Nobody sees it: the crowd steps it every few frames, with the time since
  // its last step, instead of every frame.
  bool unseen = false;

 private:
  friend class NavMesh;
  void ClearPathState();

  detail::Fresh<int> crowdIndex_ = -1;
  detail::Fresh<bool> registered_ = false;
  detail::Fresh<bool> hasDestination_ = false;  // a destination is wanted and not reached or reset
  detail::Fresh<bool> requestPending_ = false;  // to submit when the agent joins the crowd
  detail::Fresh<bool> pathReady_ = false;       // the crowd has produced a path for the request
  detail::Fresh<bool> destinationSet_ = false;
  detail::Fresh<Vector3> destination_;
  detail::Fresh<NavMeshPathStatus> pathStatus_ = NavMeshPathStatus::PathComplete;
  detail::Fresh<uint64_t> requestSwaps_ = 0;    // tile swaps seen when the request was made
  detail::Fresh<bool> retriedAfterSwap_ = false;
  detail::Fresh<float> partialEndTime_ = 0;     // time spent at the end of a partial path
  detail::Fresh<uint64_t> writtenStamp_ = 0;    // Transform stamp after our own write
  detail::Fresh<bool> hadUpdatePosition_ = true;
  detail::Fresh<bool> warned_ = false;
  detail::Fresh<bool> atRest_ = false;  // the last crowd step neither moved nor turned it
  detail::Fresh<float> owed_ = 0;       // time not yet stepped (an unseen agent between its turns)
};

}  // namespace engine
