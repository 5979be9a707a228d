#pragma once
// The race: one record per racer, laps, each racer's progress as lap number
// plus the fraction of the lap driven, the standings sorted by it, the finish
// line and the end. Progress readings that jump implausibly (backing over the
// line, cutting across) are ignored; the line counts only after four fifths of
// a lap. It sits beside the race path, which starts it and feeds it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Collider;
class Text;
}  // namespace engine

namespace game {

class AgentController;
class AICarDriver;
class AgentProgressTab;

class AgentRaceManager : public engine::Behaviour {
 public:
  enum class TriggerPlacementOption { Ahead = 0, Behind = 1 };

  struct AgentsInRaceInfos {
    std::string agentsName;
    int agentID = 0;
    float agentsCurrentLapProgress = 0;
    float agentsLapNumber = 1;
    float longestLegalTravel = 0;
    bool finished = false;
    bool disqualified = false;
    bool canFinishTheLap = false;
    bool recievedFirstProgress = false;
    engine::Handle<AgentController> myAgentController;
    engine::Handle<AgentProgressTab> myProgressTab;
    engine::Handle<engine::Text> headPosInfo;
    bool skipedFirstLap = false;

    // The standings' key: the progress, a lap less while the start's own
    // crossing of a line placed ahead is still to come (those cars are behind
    // the line, not nearly a lap ahead).
    float StandingProgress() const { return agentsCurrentLapProgress - (skipedFirstLap || finished ? 0.0f : 1.0f); }
    void NewLapProgress(float newProgress, float threshold);
    void CalculateLongestLegalTravel(float threshold);
    // `stillRacing` is the manager's count of racers on the track.
    void FinishTheLap(int maxLaps, float& stillRacing, bool itsACircuit);
    void AssignAgentController(AgentController* thisAgent);
  };

  TriggerPlacementOption whereIsTriggerIsPlaced = TriggerPlacementOption::Ahead;
  engine::Handle<engine::Collider> finishTrigger;
  float reverseFinishLineCheetingThreshold = 0.2f;
  float totalDist = 0;
  std::vector<engine::Vector3> currentPath;
  // Indexed by agent id; agentsInOrder holds indices into it, best first.
  std::vector<AgentsInRaceInfos> agentsRacing;
  std::vector<int> agentsInOrder;
  engine::Handle<engine::Transform> currentMainCamera;
  bool raceManagerInitiated = false;
  std::vector<int> indexesBasedOnPivot;
  engine::Handle<engine::Transform> progressContent;
  engine::Handle<engine::GameObject> progressTab;
  engine::Handle<engine::GameObject> progressTabForHuman;
  engine::Handle<engine::GameObject> wholeProgressBoard;
  bool autoHideProgressBoard = true;
  engine::Handle<engine::GameObject> endPanel;
  engine::Handle<engine::GameObject> headPosInfo;
  std::vector<std::string> agentNames;
  float remainingToFinish = 0;
  int laps = 1;
  bool isRaceConcluded = false;
  bool alwaysShowLeaderboard = false;
  bool humanInRace = false;
  int humanID = 0;
  bool onACircuit = false;
  engine::Handle<engine::GameObject> mobileControlsHolder;

  void Update() override;

  void InitiateRaceManager(const std::vector<engine::Handle<AgentController>>& racingAgents,
                           const std::vector<engine::Vector3>& path, bool humanRacing, int humanAt, int noOfLaps,
                           bool isACircuit);
  void UpdateAgentsCurrentLapPosition(int agentIndex, int pathPoint, const engine::Vector3& currentPos);
  void SortTheRacingAgents();
  void AgentFinishedTheLap(AgentController* thisAgent);

  AICarDriver* GetTheDriver(int id) const;
  float GetTheLapNumber(int id) const;
  int HowManyLaps() const { return laps; }
  int GetPositionInRaceHierarchy(int id) const;
  int HowManyRacing() const { return agentsRacing.empty() ? 1 : static_cast<int>(agentsRacing.size()); }
  bool IsRaceInitiated() const { return raceManagerInitiated; }

  void ShowEndPanel();
  void RaceConcluded();
  void ReCalculateThePathFromPivot();
  int GetNewIndexBasedOnPivot(int index) const;
  float CalculateProgress(int pathPoint, const engine::Vector3& currentPos) const;
  static bool PositionCompare(const AgentsInRaceInfos& agent1, const AgentsInRaceInfos& agent2) {
    return agent1.StandingProgress() > agent2.StandingProgress();
  }
  // The record in standings place `place` (0 first), or null.
  const AgentsInRaceInfos* InPlace(int place) const;
  // The first racer over the line after the last lap, else empty.
  std::string Winner() const;

 private:
  // Rows and head labels follow the standings, one step per frame.
  void PositionDisplayStep();
  bool m_PositionDisplay = false;
};

// On the finish line's trigger volume: a car entering it has finished a lap.
class AgentRaceFinisher : public engine::Behaviour {
 public:
  engine::Handle<AgentRaceManager> myRaceManager;
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
