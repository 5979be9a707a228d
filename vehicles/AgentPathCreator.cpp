/*
 * Builds a dense path from the child control points and steers cars along it by moving the handles
 * their controllers hold as targets. StartTheRace has to run first: it computes the path, creates
 * the handles and passes racers and path to an AgentRaceManager on the same object, if there is
 * one. Until then Update does nothing. After that, each frame projects a car's front and its
 * velocity look-ahead onto the path, tells the manager how far the racers are, and places the
 * handles. A car's index in agents doubles as its id in the manager, so that order must not change
 * during a race.
 */
#include "vehicles/AgentPathCreator.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "vehicles/AgentController.h"
#include "vehicles/AgentRaceManager.h"

namespace game {

using engine::Vector3;

void AgentPathCreator::Start() {
  if (LaunchAtStart) StartTheRace(1);
}

std::vector<Vector3> AgentPathCreator::ControlPoints() const {
  std::vector<Vector3> points;
  const engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    const engine::Transform* c = t->GetChild(i);
    // The handles live elsewhere; only the control points are children.
    if (c->gameObject()->name == "HandlesHolder") continue;
    points.push_back(c->position());
  }
  return points;
}

void AgentPathCreator::StartTheRace(int laps) {
  // Once started, the race keeps its racers: a second start (a scene that also
  // launches at start) would add records and handles the cars never report to.
  if (isStarted) {
    engine::Debug::LogWarning("AgentPathCreator: the race has already started");
    return;
  }
  path = GetPath();
  // Handles have to exist before SetPath can move them, and agentsCurrentPoint needs one entry per
  // agent because SetPath stops at the shorter list.
  if (!agents.empty()) AssignHandels(agents);
  if (!policeAgents.empty()) AssignHandels(policeAgents);
  agentsCurrentPoint.assign(agents.size(), 0);
  SetPath();
  isStarted = true;
  if (auto* manager = GetComponent<AgentRaceManager>()) {
    myRaceManager = manager;
    manager->InitiateRaceManager(agents, path, humanIsRacing, humanRacingAt, circuit ? laps : 1, circuit);
  }
}

void AgentPathCreator::AddNewAgent(AgentController* newAgent) {
  // The first agent added at runtime replaces whatever the list was set up with; later calls only
  // append.
  if (!firstRuntimeAgentRecieved) {
    agents.clear();
    firstRuntimeAgentRecieved = true;
  }
  if (isStarted) engine::Debug::LogWarning("You can't add more agents to the race once it's started");
  if (!newAgent) return;
  agents.emplace_back(newAgent);
}

// Four or more points give the curve, two or three are returned as they are, and fewer give this
// object's position twice. The result therefore has at least the two points PathBased needs.
std::vector<Vector3> AgentPathCreator::GetPath() {
  const std::vector<Vector3> points = ControlPoints();
  if (points.size() > 3) {
    smoothPath.clear();
    const int count = static_cast<int>(points.size());
    for (int pos = 0; pos < count; ++pos) {
      // On an open track no segment starts at the last point. With 5 points and a resolution of
      // 0.1 that makes 4 segments of 11 entries, 44 in all; a circuit gets 55.
      if (!circuit && pos == count - 1) continue;
      CatmullRomDisplayAndRecord(pos, true);
    }
    return smoothPath;
  }
  if (points.size() <= 1) {
    engine::Debug::LogWarning(
        "A path requires 4 or more control points to work correctly , please add more , it would still work though");
    const Vector3 own = transform()->position();
    return {own, own};
  }
  return points;
}

// Maps a neighbour index that runs off either end. With 5 points, a circuit turns -1 into 4, 5
// into 0 and 6 into 1; an open track repeats its end points, so -1 gives 0 and 5 gives 4. Past
// that, endit tells the caller to drop the segment.
int AgentPathCreator::ClampListPos(int pos, bool& endit) const {
  const int count = static_cast<int>(ControlPoints().size());
  if (circuit) {
    if (pos < 0) return count - 1;
    if (pos == count) return 0;
    if (pos == count + 1) return 1;
    return pos;
  }
  if (pos < 0) return 0;
  if (pos > count) {
    endit = true;
    return 1;
  }
  return std::min(pos, count - 1);
}

void AgentPathCreator::CatmullRomDisplayAndRecord(int pos, bool recordPath) {
  const std::vector<Vector3> points = ControlPoints();
  if (points.size() < 4) {
    engine::Debug::LogWarning("Smooth path reuires 4 or more points");
    return;
  }
  bool endit = false;
  const int i0 = ClampListPos(pos - 1, endit), i2 = ClampListPos(pos + 1, endit), i3 = ClampListPos(pos + 2, endit);
  if (endit) return;
  const Vector3 p0 = points[static_cast<size_t>(i0)], p1 = points[static_cast<size_t>(pos)],
                p2 = points[static_cast<size_t>(i2)], p3 = points[static_cast<size_t>(i3)];
  if (!recordPath) return;  // the preview draws nothing here
  smoothPath.push_back(p1);
  // The small addition stops a quotient that rounds to just under a whole number from losing the
  // last sample.
  const int steps = static_cast<int>(std::floor(1.0f / pathResolution + 1e-4f));
  // The sample at t = 1 lands on p2, which the next segment records again as its p1, so the path
  // contains zero-length segments.
  for (int i = 1; i <= steps; ++i) smoothPath.push_back(GetCatmullRomPosition(pathResolution * i, p0, p1, p2, p3));
}

// The curve passes through the middle two points: t = 0 gives p1 and t = 1 gives p2, while p0 and
// p3 only shape the bend.
Vector3 AgentPathCreator::GetCatmullRomPosition(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                                const Vector3& p3) {
  const Vector3 a = p1 * 2.0f, b = p2 - p0, c = p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3,
                d = p0 * -1.0f + p1 * 3.0f - p2 * 3.0f + p3;
  return (a + b * t + c * (t * t) + d * (t * t * t)) * 0.5f;
}

void AgentPathCreator::AssignHandels(const std::vector<engine::Handle<AgentController>>& passedAgents) {
  // Racers and police share one holder, created on the first call.
  if (!handleHolder.get()) handleHolder = engine::GameObject::Create("HandlesHolder");
  for (const auto& h : passedAgents) {
    AgentController* agent = h.get();
    if (!agent) continue;
    engine::GameObject* handle = engine::GameObject::Create("HandleFor_" + agent->gameObject()->name);
    handle->transform()->SetParent(handleHolder->transform(), false);
    const engine::Transform* car = agent->transform();
    handle->transform()->SetPosition(car->position() + car->forward());
    agent->target = handle->transform();
  }
}

void AgentPathCreator::SetPath() {
  if (path.empty()) return;
  for (size_t i = 0; i < agents.size() && i < agentsCurrentPoint.size(); ++i) {
    AgentController* agent = agents[i].get();
    if (!agent || !agent->target.get()) continue;
    agent->target->SetPosition(path[static_cast<size_t>(agentsCurrentPoint[i]) % path.size()]);
  }
}

Vector3 AgentPathCreator::ProjectOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  // Coinciding points would otherwise divide by zero below; the path has such pairs where curve
  // segments join.
  if (len2 <= 1e-12f) return b;
  // The fraction of the way from a to b: for a = (0,0,0), b = (10,0,0) and p = (4,3,0) it is 40 /
  // 100 = 0.4, giving (4,0,0).
  const float t = Vector3::Dot(p - a, ab) / len2;
  if (t < 0) return a;
  if (t > 1) return b;
  return a + ab * t;
}

Vector3 AgentPathCreator::TubeClamp(const Vector3& predicted, const Vector3& onPath, float radius) {
  const Vector3 off = predicted - onPath;
  if (off.magnitude() > radius) return onPath + off.normalized() * radius;
  return predicted;
}

void AgentPathCreator::Update() {
  if (!isStarted) return;
  if (!agents.empty()) PathBased(agents, false);
  if (!policeAgents.empty()) PathBased(policeAgents, true);
}

void AgentPathCreator::PathBased(const std::vector<engine::Handle<AgentController>>& passedAgents,
                                 bool areThesePolice) {
  const int count = static_cast<int>(path.size());
  if (count < 2) return;
  for (size_t id = 0; id < passedAgents.size(); ++id) {
    AgentController* agent = passedAgents[id].get();
    // A policing car's target is left untouched here, so the path does not pull it off its chase.
    if (!agent || agent->isPolicing) continue;
    const engine::Transform* car = agent->transform();
    const Vector3 front = car->position() + car->forward();
    const Vector3 predicted = front + agent->velocity * pathPridictionMultiplier * agent->strengths.pridictPath;
    int currentIndex = 0, targetIndex = 0;
    Vector3 currentPos = path[0], targetPoint = path[0];
    float bestFront = INFINITY, bestPredicted = INFINITY;
    for (int i = 0; i < count; ++i) {
      const Vector3 a = path[static_cast<size_t>(i)];
      const Vector3 b = i + 1 < count ? path[static_cast<size_t>(i + 1)]
                                      : path[static_cast<size_t>(circuit ? 0 : count - 2)];
      const Vector3 onF = ProjectOnSegment(front, a, b), onP = ProjectOnSegment(predicted, a, b);
      const float dF = Vector3::Distance(onF, front), dP = Vector3::Distance(onP, predicted);
      // With <=, equal distances go to the later segment, so a car at a shared corner counts as
      // having reached the next index.
      if (dF <= bestFront) {
        bestFront = dF;
        currentIndex = i;
        currentPos = onF;
      }
      if (dP <= bestPredicted) {
        bestPredicted = dP;
        targetIndex = i;
        targetPoint = onP;
      }
    }
    // Skip-ahead on a one-way track: the look-ahead fell behind the car (a
    // tight bend folding back); aim a few points further on instead.
    if (oneWay && targetIndex < currentIndex && currentIndex - targetIndex < resetFixThreshold) {
      // With the default values, a car at index 20 whose look-ahead is at 18 aims at path[23]. A
      // larger gap, such as 53 against 2 when a circuit wraps, is not treated as falling behind.
      const int skip = oneWaySkipPoint < count ? oneWaySkipPoint : 0;
      int ahead = currentIndex + skip;
      if (ahead >= count) ahead = circuit ? ahead % count : count - 1;
      targetPoint = path[static_cast<size_t>(ahead)];
    }
    if (!areThesePolice && myRaceManager.get())
      myRaceManager->UpdateAgentsCurrentLapPosition(static_cast<int>(id), currentIndex, currentPos);
    if (!agent->target.get()) continue;
    Vector3 handle = TubeClamp(predicted, targetPoint, radius);
    const Vector3 at = car->position();
    // Walks point by point until the handle is far enough from the car. The step limit ends the
    // search on a circuit too small to offer such a point; an open track stops at its last point.
    for (int step = 1; step < count && Vector3::Distance(handle, at) < minimumHandleLead; ++step) {
      const int i = targetIndex + step;
      if (i >= count && !circuit) break;
      handle = path[static_cast<size_t>(i % count)];
    }
    agent->target->SetPosition(handle);
  }
  // Sorting waits until the loop has reported the racers, so the standings compare readings from
  // the same frame.
  if (!areThesePolice && myRaceManager.get()) myRaceManager->SortTheRacingAgents();
}

}  // namespace game
