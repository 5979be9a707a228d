/*
 * Keeps one record per racer and turns path positions into laps, standings and a finish.
 * InitiateRaceManager sets up the records, the path and the on-screen rows, and the feeding
 * methods ignore calls until it has accepted a path. From then on UpdateAgentsCurrentLapPosition
 * supplies each racer's lap fraction, SortTheRacingAgents ranks the records, and the finish
 * trigger reaches FinishTheLap through AgentFinishedTheLap. Records stay in id order while
 * agentsInOrder holds the ranking, so sorting never moves a record.
 */
#include "vehicles/AgentRaceManager.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"
#include "vehicles/RaceDisplays.h"

namespace game {

using engine::Vector3;
using Mathf = engine::Mathf;

void AgentRaceManager::AgentsInRaceInfos::AssignAgentController(AgentController* thisAgent) {
  myAgentController = thisAgent;
}

// Accepts a reading only within threshold of longestLegalTravel, the furthest point legally
// reached this lap. With 0.2 and a furthest point of 0.5, 0.55 is taken and moves it on, 0.4 is
// taken but leaves it, and 0.9 is ignored. The first reading is always accepted, since a car may
// start anywhere on the lap.
void AgentRaceManager::AgentsInRaceInfos::NewLapProgress(float newProgress, float threshold) {
  // A finisher's progress now holds its finishing rank, which further readings must not overwrite.
  if (finished) return;
  const bool first = !recievedFirstProgress;
  if (std::fabs(longestLegalTravel - newProgress) < threshold) {
    agentsCurrentLapProgress = agentsLapNumber + newProgress;
    if (!first) {
      CalculateLongestLegalTravel(threshold);
      return;
    }
  } else if (first) {
    agentsCurrentLapProgress = agentsLapNumber + newProgress;
  }
  if (first) {
    longestLegalTravel = newProgress;
    recievedFirstProgress = true;
    CalculateLongestLegalTravel(threshold);
  }
}

// Only forward steps smaller than threshold move the mark. Passing 1 - threshold, 0.8 by default,
// arms the finish line for this racer.
void AgentRaceManager::AgentsInRaceInfos::CalculateLongestLegalTravel(float threshold) {
  if (finished) return;
  const float d = agentsCurrentLapProgress - agentsLapNumber;
  if (std::fabs(d - longestLegalTravel) < threshold && d > longestLegalTravel) {
    longestLegalTravel = d;
    if (d > 1 - threshold) canFinishTheLap = true;
  }
}

void AgentRaceManager::AgentsInRaceInfos::FinishTheLap(int maxLaps, float& stillRacing, bool itsACircuit) {
  if (!canFinishTheLap) return;
  // Cars that start short of the line cross it once before driving a lap, and that crossing only
  // uses up this flag.
  if (!skipedFirstLap) {
    skipedFirstLap = true;
  } else if (agentsLapNumber < static_cast<float>(maxLaps)) {
    agentsLapNumber += 1;
  } else if (!finished) {
    finished = true;
    // Earlier finishers get higher keys. With 3 laps and 4 racers they receive 8, 7, 6 and 5,
    // while a car still driving reaches at most 3 + 1 = 4. The count must therefore be lowered
    // after the key is set.
    agentsCurrentLapProgress = stillRacing + static_cast<float>(maxLaps + 1);
    stillRacing -= 1;
    if (AgentController* agent = myAgentController.get()) {
      if (!itsACircuit) {
        // Without a target, the path code stops moving a handle for this car.
        agent->target = nullptr;
      } else if (auto* driver = agent->GetComponent<AICarDriver>()) {
        driver->controlledByPlayer = false;
      }
    }
  }
  // Both resets make the next crossing count only after another lap of accepted readings, so a
  // second trigger hit right after the first does nothing.
  canFinishTheLap = false;
  longestLegalTravel = 0;
}

void AgentRaceManager::InitiateRaceManager(const std::vector<engine::Handle<AgentController>>& racingAgents,
                                           const std::vector<Vector3>& path, bool humanRacing, int humanAt,
                                           int noOfLaps, bool isACircuit) {
  onACircuit = isACircuit;
  if (!onACircuit) {
    // An open track has no opening crossing to skip, so reaching the line once ends its single
    // lap.
    whereIsTriggerIsPlaced = TriggerPlacementOption::Behind;
    noOfLaps = 1;
  }
  laps = noOfLaps;
  totalDist = 0;
  // A fresh count: set up twice, the racers are not counted twice.
  remainingToFinish = 0;
  agentsRacing.assign(racingAgents.size(), {});
  currentPath = path;
  // This has to happen before any progress is measured, because progress is the distance from
  // point 0, which must lie at the finish line.
  if (onACircuit) ReCalculateThePathFromPivot();

  std::vector<std::string> pool = agentNames;
  for (size_t p = 0; p < racingAgents.size(); ++p) {
    AgentsInRaceInfos& rec = agentsRacing[p];
    rec.agentID = static_cast<int>(p);
    AgentController* agent = racingAgents[p].get();
    if (!agent) {
      // An empty slot keeps its record so that later ids still match their indices, but it is not
      // counted among those left to finish.
      rec.disqualified = true;
      continue;
    }
    remainingToFinish += 1;
    if (!pool.empty()) {
      const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
      rec.agentsName = pool[static_cast<size_t>(pick)];
      // Removing the drawn name keeps it from being given twice, unless the list itself repeats
      // it. Once the pool is empty, racers go by their object's name.
      pool.erase(pool.begin() + pick);
    } else {
      rec.agentsName = agent->gameObject()->name;
    }
    const bool humanSlot = static_cast<int>(p) == humanAt;
    if (humanSlot) {
      humanID = humanAt;
      humanInRace = humanRacing;
      // Only the player's own car is called "Player".
      if (humanRacing) rec.agentsName = "Player";
    }
    rec.AssignAgentController(agent);
    // With the line behind the grid, the first crossing already ends a full lap, so there is none
    // to skip.
    if (whereIsTriggerIsPlaced == TriggerPlacementOption::Behind) rec.skipedFirstLap = true;
    if (progressContent.get() && progressTab.get()) {
      engine::GameObject* templ =
          humanSlot && humanRacing && progressTabForHuman.get() ? progressTabForHuman.get() : progressTab.get();
      engine::GameObject* row = engine::Instantiate(templ, progressContent.get());
      row->SetActive(true);
      row->transform()->SetLocalScale(Vector3::one());
      if (auto* tab = row->GetComponent<AgentProgressTab>()) {
        tab->GiveName(rec.agentsName);
        tab->UpdateProgress(static_cast<int>(p), false);
        rec.myProgressTab = tab;
      }
    }
    // The player's own car gets no label over it.
    if (!(humanSlot && humanRacing) && headPosInfo.get()) {
      engine::GameObject* label = engine::Instantiate(headPosInfo.get(), agent->transform());
      label->SetActive(true);
      label->transform()->SetLocalPosition(Vector3::zero());
      if (auto* board = label->GetComponent<BillboardController>(); board && currentMainCamera.get())
        board->GiveCam(currentMainCamera.get());
      if (auto* text = label->GetComponentInChildren<engine::Text>(true)) {
        rec.headPosInfo = text;
        text->text.clear();
      }
    }
  }

  const size_t n = currentPath.size();
  // Two points or fewer leave the race uninitiated: cars can still follow the path, but no
  // progress or laps are recorded.
  if (n > 2) {
    for (size_t i = 0; i + 1 < n; ++i) totalDist += Vector3::Distance(currentPath[i], currentPath[i + 1]);
    // A lap of a circuit closes back to its first point.
    if (onACircuit) totalDist += Vector3::Distance(currentPath[n - 1], currentPath[0]);
    raceManagerInitiated = true;
    agentsInOrder.resize(agentsRacing.size());
    std::iota(agentsInOrder.begin(), agentsInOrder.end(), 0);
    engine::Debug::Log("Race Initiated - Total Path Length : " + std::to_string(totalDist));
  } else {
    engine::Debug::Log("Race Can't be initiated because the path length is too small");
  }
  if (auto* hud = GetComponent<AgentHUDInfo>()) {
    hud->agentID = humanAt;
    hud->EnableHUD();
  }
  m_PositionDisplay = true;
}

// Renumbers the circuit so that the point nearest the finish trigger becomes 0, and remembers
// where each old index went. Without a trigger the table stays empty and indices pass through
// GetNewIndexBasedOnPivot unchanged.
void AgentRaceManager::ReCalculateThePathFromPivot() {
  indexesBasedOnPivot.clear();
  const engine::Collider* trigger = finishTrigger.get();
  if (!trigger || currentPath.empty()) return;
  const Vector3 at = trigger->transform()->position();
  size_t pivot = 0;
  float best = INFINITY;
  for (size_t i = 0; i < currentPath.size(); ++i) {
    const float d = Vector3::Distance(currentPath[i], at);
    if (d < best) {
      best = d;
      pivot = i;
    }
  }
  const size_t n = currentPath.size();
  std::vector<Vector3> rotated(n);
  indexesBasedOnPivot.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    // With 6 points and pivot 4, old 4 becomes 0, 5 becomes 1 and 0 becomes 2. Adding n first
    // keeps the unsigned subtraction from wrapping below zero.
    const size_t to = (i + n - pivot) % n;
    rotated[to] = currentPath[i];
    indexesBasedOnPivot[i] = static_cast<int>(to);
  }
  currentPath = std::move(rotated);
}

int AgentRaceManager::GetNewIndexBasedOnPivot(int index) const {
  if (index >= 0 && static_cast<size_t>(index) < indexesBasedOnPivot.size())
    return indexesBasedOnPivot[static_cast<size_t>(index)];
  return index;
}

// Adds up the segments before pathPoint and then the straight distance from it to the car: with
// points 10 apart, a car 4 past point 3 has driven 34. It walks the path from the start on each
// call.
float AgentRaceManager::CalculateProgress(int pathPoint, const Vector3& currentPos) const {
  if (!raceManagerInitiated || currentPath.empty()) return 0;
  pathPoint = std::clamp(pathPoint, 0, static_cast<int>(currentPath.size()) - 1);
  float d = 0;
  for (int i = 0; i + 1 <= pathPoint; ++i)
    d += Vector3::Distance(currentPath[static_cast<size_t>(i)], currentPath[static_cast<size_t>(i + 1)]);
  return d + Vector3::Distance(currentPath[static_cast<size_t>(pathPoint)], currentPos);
}

void AgentRaceManager::UpdateAgentsCurrentLapPosition(int agentIndex, int pathPoint, const Vector3& currentPos) {
  // The length check also protects the division below.
  if (!raceManagerInitiated || totalDist <= 0) return;
  // A car added after the start has no record.
  if (agentIndex < 0 || static_cast<size_t>(agentIndex) >= agentsRacing.size()) return;
  AgentsInRaceInfos& rec = agentsRacing[static_cast<size_t>(agentIndex)];
  if (rec.disqualified) return;
  // The caller counts points from the original start of the path, while currentPath may have been
  // rotated.
  const int i = GetNewIndexBasedOnPivot(pathPoint);
  // Clamping keeps the fraction within one lap, so it cannot push a driver's key above the lowest
  // finisher's.
  const float fraction = Mathf::Clamp01(CalculateProgress(i, currentPos) / totalDist);
  rec.NewLapProgress(fraction, reverseFinishLineCheetingThreshold);
}

void AgentRaceManager::SortTheRacingAgents() {
  if (!raceManagerInitiated) return;
  agentsInOrder.resize(agentsRacing.size());
  // Starting again from id order matters for ties: sorting the previous ranking would keep tied
  // racers in whatever order they last had.
  std::iota(agentsInOrder.begin(), agentsInOrder.end(), 0);
  // Stable: racers level on progress keep their start order.
  std::stable_sort(agentsInOrder.begin(), agentsInOrder.end(), [this](int a, int b) {
    return PositionCompare(agentsRacing[static_cast<size_t>(a)], agentsRacing[static_cast<size_t>(b)]);
  });
}

void AgentRaceManager::AgentFinishedTheLap(AgentController* thisAgent) {
  if (!raceManagerInitiated || !thisAgent) return;
  for (AgentsInRaceInfos& rec : agentsRacing) {
    if (rec.myAgentController.get() != thisAgent) continue;
    rec.FinishTheLap(laps, remainingToFinish, onACircuit);
    break;
  }
  // A negative humanID turns into a huge index in the cast and fails the range check.
  if (humanInRace && static_cast<size_t>(humanID) < agentsRacing.size() &&
      agentsRacing[static_cast<size_t>(humanID)].finished)
    ShowEndPanel();
  if (remainingToFinish <= 0 && !isRaceConcluded) RaceConcluded();
}

AICarDriver* AgentRaceManager::GetTheDriver(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= agentsRacing.size()) return nullptr;
  AgentController* agent = agentsRacing[static_cast<size_t>(id)].myAgentController.get();
  return agent ? agent->GetComponent<AICarDriver>() : nullptr;
}

float AgentRaceManager::GetTheLapNumber(int id) const {
  if (!raceManagerInitiated || id < 0 || static_cast<size_t>(id) >= agentsRacing.size()) return 1;
  return agentsRacing[static_cast<size_t>(id)].agentsLapNumber;
}

// Places count from 1 here, whereas InPlace counts from 0. An id that is not in the ranking also
// gets 1.
int AgentRaceManager::GetPositionInRaceHierarchy(int id) const {
  for (size_t p = 0; p < agentsInOrder.size(); ++p)
    if (agentsInOrder[p] == id) return static_cast<int>(p) + 1;
  return 1;
}

// The pointer leads into agentsRacing and goes stale when InitiateRaceManager refills that list.
const AgentRaceManager::AgentsInRaceInfos* AgentRaceManager::InPlace(int place) const {
  if (place < 0 || static_cast<size_t>(place) >= agentsInOrder.size()) return nullptr;
  const size_t idx = static_cast<size_t>(agentsInOrder[static_cast<size_t>(place)]);
  return idx < agentsRacing.size() ? &agentsRacing[idx] : nullptr;
}

std::string AgentRaceManager::Winner() const {
  // Finishers sort above everyone still driving, the first finisher highest.
  const AgentsInRaceInfos* first = InPlace(0);
  return first && first->finished ? first->agentsName : std::string();
}

void AgentRaceManager::ShowEndPanel() {
  // With this set, PositionDisplayStep no longer ties the board to the Tab key and so cannot hide
  // it again on the next frame.
  alwaysShowLeaderboard = true;
  if (wholeProgressBoard.get()) wholeProgressBoard->SetActive(true);
  if (endPanel.get()) endPanel->SetActive(true);
  if (mobileControlsHolder.get()) mobileControlsHolder->SetActive(false);
  if (auto* hud = GetComponent<AgentHUDInfo>()) hud->DisableHUD();
}

void AgentRaceManager::RaceConcluded() {
  const AgentsInRaceInfos* first = InPlace(0);
  engine::Debug::Log("This race has been concluded and the winner is : " + (first ? first->agentsName : ""));
  isRaceConcluded = true;
  ShowEndPanel();
}

void AgentRaceManager::Update() {
  if (m_PositionDisplay) PositionDisplayStep();
}

void AgentRaceManager::PositionDisplayStep() {
  if (!progressContent.get() || !progressTab.get()) {
    // Without the row container or template, the display switches itself off for good, head labels
    // included, until the race is set up again.
    m_PositionDisplay = false;
    return;
  }
  for (size_t p = 0; p < agentsInOrder.size(); ++p) {
    AgentsInRaceInfos& rec = agentsRacing[static_cast<size_t>(agentsInOrder[p])];
    if (AgentProgressTab* tab = rec.myProgressTab.get()) tab->UpdateProgress(static_cast<int>(p), rec.finished);
    if (engine::Text* label = rec.headPosInfo.get()) label->text = rec.agentsName + " - " + std::to_string(p + 1);
  }
  if (engine::GameObject* board = wholeProgressBoard.get()) {
    // An auto-hiding board shows only while Tab is held. Once the end panel has been shown,
    // neither branch runs and the board stays as ShowEndPanel left it.
    if (autoHideProgressBoard && !alwaysShowLeaderboard)
      board->SetActive(engine::Input::GetKey(engine::KeyCode::Tab));
    else if (!autoHideProgressBoard)
      board->SetActive(true);
  }
}

void AgentRaceFinisher::OnTriggerEnter(engine::Collider* other) {
  if (!myRaceManager.get()) {
    engine::Debug::LogWarning("Agents cant finish, because myRaceManager is not assigned");
    return;
  }
  if (!other) return;
  // The collider may belong to a part of the car, so the controller is looked up through its
  // parents. Several parts entering in turn count as one crossing, because FinishTheLap disarms
  // the line at the first.
  if (auto* agent = other->GetComponentInParent<AgentController>()) myRaceManager->AgentFinishedTheLap(agent);
}

}  // namespace game
