#pragma once
// A race track's path: the children of this object, in order, are its control
// points; a Catmull-Rom curve through them gives the dense path. Every frame
// each racing agent's handle (its steering target) moves to the point ahead
// of its car on the path, clamped to a tube of `radius` around it, and the
// race manager on the same object hears where each car is.
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class AgentController;
class AgentRaceManager;

class AgentPathCreator : public engine::Behaviour {
 public:
  bool LaunchAtStart = true;
  float radius = 5;
  bool circuit = false;
  bool oneWay = false;
  int oneWaySkipPoint = 3;
  int resetFixThreshold = 5;
  float pathPridictionMultiplier = 0.5f;
  std::vector<engine::Handle<AgentController>> agents;
  bool firstRuntimeAgentRecieved = false;
  std::vector<engine::Handle<AgentController>> policeAgents;
  std::vector<int> agentsCurrentPoint;
  std::vector<engine::Vector3> path;
  engine::Handle<engine::GameObject> handleHolder;
  std::vector<engine::Vector3> smoothPath;
  float pathResolution = 0.1f;
  bool isStarted = false;
  engine::Handle<AgentRaceManager> myRaceManager;
  bool humanIsRacing = false;
  int humanRacingAt = 0;
  // A handle closer to its car than this moves on along the path: a slow car
  // that drifted wide would otherwise find its handle beside it and stand.
  float minimumHandleLead = 8;

  void Start() override;
  void Update() override;

  void StartTheRace(int laps);
  void AddNewAgent(AgentController* newAgent);
  void PlayerSpawned(int at) {
    humanIsRacing = true;
    humanRacingAt = at;
  }
  std::vector<engine::Vector3> GetPath();
  void AssignHandels(const std::vector<engine::Handle<AgentController>>& passedAgents);
  void SetPath();
  void PathBased(const std::vector<engine::Handle<AgentController>>& passedAgents, bool areThesePolice);
  void CatmullRomDisplayAndRecord(int pos, bool recordPath);
  int ClampListPos(int pos, bool& endit) const;
  static engine::Vector3 GetCatmullRomPosition(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                               const engine::Vector3& p2, const engine::Vector3& p3);

  // Where on the segment A-B a point projects; outside the segment the
  // nearer end.
  static engine::Vector3 ProjectOnSegment(const engine::Vector3& p, const engine::Vector3& a,
                                          const engine::Vector3& b);
  // The handle: `predicted` itself inside the tube round `onPath`, else the
  // tube's wall toward it.
  static engine::Vector3 TubeClamp(const engine::Vector3& predicted, const engine::Vector3& onPath, float radius);

 private:
  std::vector<engine::Vector3> ControlPoints() const;
};

}  // namespace game
