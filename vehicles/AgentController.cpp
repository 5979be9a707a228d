/*
 * Blends the pull towards the target with answers to walls, obstacles, moving bodies and
 * neighbours into one steerVector per frame. Update calls TryInitialize until a target exists;
 * after that Step measures velocity from the change of position, adds SteeringBehaviours and
 * scales the sum. The neighbour methods share allAgents, filled once at initialisation, and
 * desiredCurrSepration, which Step must set before they run. SteeringBehaviours also updates
 * didHit and the reversing flag, which the car driver reads.
 */
#include "vehicles/AgentController.h"

#include <algorithm>
#include <cmath>
#include "engine/core/Time.h"

#include "vehicles/AgentPolice.h"

namespace game {

using engine::Vector3;

namespace {

// Very short vectors become exactly zero, which avoids dividing by almost nothing and lets IsZero
// compare without a tolerance.
Vector3 Normalised(const Vector3& v) {
  const float m = v.magnitude();
  return m > 1e-5f ? v / m : Vector3{};
}

bool IsZero(const Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

std::vector<AgentController*> AgentController::OnlyPolice() {
  std::vector<AgentController*> out;
  for (AgentController* a : engine::FindObjectsOfType<AgentController>())
    if (a->enabled() && a->police) out.push_back(a);
  return out;
}

float AgentController::SpeedFactor() const {
  return reverseControl.reversing ? reverseControl.reversingSensorMultiplier
                                  : limitersAndInfluencers.velocitySensorMultiplier;
}

float AgentController::OthersRadius() const {
  return strengths.seperationDistance * limitersAndInfluencers.velocitySensorMultiplier;
}

// The list is a snapshot: police agents keep only flagged police, others keep every enabled agent.
// It includes this agent, so the loops over it skip themselves.
void AgentController::TryInitialize() {
  if (initialized || !target.get()) return;
  police = GetComponent<AgentPolice>() != nullptr;
  allAgents.clear();
  if (police) {
    for (AgentController* a : OnlyPolice()) allAgents.emplace_back(a);
  } else {
    for (AgentController* a : engine::FindObjectsOfType<AgentController>())
      if (a->enabled()) allAgents.emplace_back(a);
  }
  // Without this the first velocity would be measured from a stale position.
  lastPos = transform()->position();
  initialized = true;
}

void AgentController::Update() {
  if (!initialized) {
    // Waits for a target, then steers from the next frame on.
    TryInitialize();
    return;
  }
  Step(engine::Time::deltaTime());
}

void AgentController::Step(float dt) {
  engine::Transform* tar = target.get();
  if (!tar || !initialized) return;
  // With the defaults this is 8 x 0.25 = 2 m, or 2.8 m while reversing.
  desiredCurrSepration = strengths.seperationDistance * SpeedFactor();
  const Vector3 pos = transform()->position();
  // A paused frame (no time passed) measures nothing.
  if (dt > 0) {
    velocity = (pos - lastPos) / dt;
    lastPos = pos;
  }
  // Must be set before SteeringBehaviours, which starts from forward plus this pull.
  steerVector = Normalised(tar->position() - pos) * weights.pathFollowing;
  steerVector = steerVector + SteeringBehaviours(dt);
  steerVector = steerVector * limitersAndInfluencers.avoidForce;
}

Vector3 AgentController::SteeringBehaviours(float dt) {
  const engine::Transform* self = transform();
  const Vector3 pos = self->position();
  const Vector3 forward = self->forward();
  const Vector3 up = self->up();
  const LimitAndInfluence& lim = limitersAndInfluencers;
  lastMag = Normalised(forward + steerVector);

  int code = 0;
  int bestCode = 0;
  float bestAngle = 360;
  bool hit = false;
  // The cast to unsigned keeps the remainder non-negative for negative ids, as a negative value
  // here means not started.
  if (sensorFrame_ < 0) sensorFrame_ = static_cast<int>(static_cast<unsigned>(gameObject()->GetInstanceID()) % 64u);
  const int every = std::max(sensorFrames, 1);
  // A changed sensor count forces a cast, since held hits are matched to sensors by index; this
  // also covers the first frame.
  const bool cast = heldHits_->size() != sensors.size() || sensorFrame_ % every == 0;
  // Wraps at a multiple of the interval so the rhythm is kept: with 3 it runs to 191, then 0, and
  // both 189 and 0 are casting frames.
  sensorFrame_ = (sensorFrame_ + 1) % (every * 64);
  if (cast) heldHits_->assign(sensors.size(), HeldHit{});
  for (size_t index = 0; index < sensors.size(); ++index) {
    engine::Transform* sensor = sensors[index].get();
    if (!sensor) continue;
    // Looks further at speed: 5 + 20 m/s x 0.25 gives 10 m for a sensor of z-scale 1.
    const float length = (lim.detectionLength + velocity.magnitude() * SpeedFactor()) * sensor->localScale().z;
    engine::RaycastHit h;
    if (!SensorRay(index, sensor, length, cast, h)) continue;
    hit = true;
    Vector3 candidate;
    pursuitVelocity = {};
    const float distance = h.distance;
    float closing = 0;
    engine::GameObject* other = h.collider ? h.collider->gameObject() : nullptr;
    engine::Rigidbody* body = h.rigidbody ? h.rigidbody
                                          : (other ? other->GetComponentInParent<engine::Rigidbody>() : nullptr);
    if (body) {
      // Positive when the gap is growing. With the other body 10 m ahead at 15 m/s and this car at
      // 10 m/s, it is (-10) x (-5) = 50.
      closing = Vector3::Dot(pos - h.transform()->position(), velocity - body->velocity());
      pursuitVelocity = body->velocity();
    }
    const int layer = other ? other->layer() : 0;
    // The range test keeps the shift within the mask's 32 bits.
    const bool wall = layer >= 0 && layer < 32 && ((whatIsaWall >> layer) & 1) != 0;
    if (wall && distance <= lim.maximumContainmentDistance) {
      candidate = h.normal * strengths.containmentAhead;
      code = 3;
    }
    if (!wall && closing <= 0 && IsZero(pursuitVelocity) && other &&
        !other->GetComponentInParent<AgentController>() && distance <= lim.maximumObstacleAvoidenceDistance) {
      // Points from the collider's centre to the hit point, taken at the car's own height, so it
      // leads away from the obstacle.
      candidate = Vector3{h.point.x, pos.y, h.point.z} - h.collider->bounds().center;
      code = 2;
    }
    if (closing > 0 && distance <= lim.maximumDistanceForPursuit) {
      candidate = Normalised(pursuitVelocity) * (strengths.pursuitAhead + pursuitVelocity.magnitude());
      code = 1;
    }
    const float angle = std::fabs(Vector3::SignedAngle(forward, sensor->forward(), up));
    // A later hit takes over only with both a higher code and a smaller angle to forward than the
    // held choice, so the order of the sensors matters.
    if (code > bestCode && angle < bestAngle) {
      lastMag = forward + candidate;
      bestCode = code;
      bestAngle = angle;
    }
  }
  if (bestCode == 1) lastMag = Normalised(lastMag) * weights.pursuit;
  if (bestCode == 2) lastMag = Normalised(lastMag) * weights.avoidObstacle;
  if (bestCode == 3) lastMag = Normalised(lastMag) * weights.containment;

  const Vector3 s = Normalised(SeperationLogic(allAgents)) * weights.seperation;
  lastMag = lastMag + s;
  // Separation comes first: avoidance and queuing are added only when no neighbour pushes.
  if (IsZero(s)) {
    lastMag = lastMag + Normalised(UnAllignedCollisionAvoidence(allAgents)) * weights.unallignedCollisionAvoidence;
    lastMag = lastMag + Normalised(CheckForQueuing()) * weights.queuing;
  }
  didHit = hit || !IsZero(lastMag);

  // Stuck against something: back out, and while still stuck change direction again.
  ReversingVariables& rev = reverseControl;
  // With the default times and 0.02 s frames the direction flips on the 13th slow frame. Moving
  // again clears the counter but not the reversing flag, so the car goes on backing until it
  // stalls again or didHit clears.
  if (didHit && velocity.magnitude() <= rev.minVelocityForReverseTimeOut && rev.canReverse) {
    rev.reverseTimeOutCounter += dt;
    if (rev.reverseTimeOutCounter >= rev.reverseTimeOutIn) {
      rev.reverseTimeOutCounter = 0;
      rev.reversing = !rev.reversing;
    }
  } else {
    rev.reverseTimeOutCounter = 0;
  }
  if (!didHit) rev.reversing = false;
  return lastMag;
}

// The held hit contains plain pointers that may outlive their objects, so the handles beside it
// are checked before it is reused. A missing body counts as gone only if the ray had found one. h
// is left untouched when nothing is hit.
bool AgentController::SensorRay(size_t index, engine::Transform* sensor, float length, bool cast,
                                engine::RaycastHit& h) {
  HeldHit& held = heldHits_.value[index];
  if (cast) {
    held.hit = engine::Physics::Raycast(sensor->position(), sensor->forward(), held.h, length, useSensorsOn);
    held.collider = held.h.collider;
    held.body = held.h.rigidbody;
  } else if (held.hit && (!held.collider || (held.h.rigidbody && !held.body))) {
    held.hit = false;  // what it saw is gone
  }
  if (held.hit) h = held.h;
  return held.hit;
}

// Averages the unit vectors away from each agent within both radii together: 2 + 2 = 4 m by
// default. Neighbours on opposite sides can cancel out to zero.
Vector3 AgentController::SeperationLogic(const std::vector<engine::Handle<AgentController>>& agents) const {
  const float own = strengths.seperationDistance * SpeedFactor();
  const Vector3 pos = transform()->position();
  Vector3 sum;
  int count = 0;
  for (const auto& h : agents) {
    const AgentController* other = h.get();
    if (!other || other == this) continue;
    const Vector3 d = pos - other->transform()->position();
    if (d.magnitude() <= own + other->OthersRadius()) {
      sum = sum + Normalised(d);
      ++count;
    }
  }
  return count > 0 ? sum / static_cast<float>(count) : Vector3{};
}

// Projects the offset on the relative velocity. Closing at 10 m/s on a standing agent 20 m ahead
// gives 2 s; a negative result means the nearest point has passed. Equal velocities give 0, so
// callers then judge the present distance.
float AgentController::GetNearestApproach(const AgentController& self, const AgentController& other) {
  const Vector3 rel = other.velocity - self.velocity;
  const float speed = rel.magnitude();
  if (speed == 0) return 0;
  const Vector3 offset = self.transform()->position() - other.transform()->position();
  return Vector3::Dot(rel / speed, offset) / speed;
}

Vector3 AgentController::UnAllignedCollisionAvoidence(
    const std::vector<engine::Handle<AgentController>>& agents) const {
  float soonest = strengths.unalignedAvoidenceAhead;
  const AgentController* threat = nullptr;
  Vector3 threatAt;
  const Vector3 pos = transform()->position();
  for (const auto& h : agents) {
    const AgentController* other = h.get();
    if (!other || other == this) continue;
    const float t = GetNearestApproach(*this, *other);
    // soonest shrinks with each threat found, so the earliest conflict wins. Written as a
    // negation, the test also drops a time that is not a number.
    if (!(t >= 0 && t < soonest)) continue;
    const Vector3 mine = pos + velocity * t;
    const Vector3 theirs = other->transform()->position() + other->velocity * t;
    if ((mine - theirs).magnitude() < desiredCurrSepration + other->OthersRadius()) {
      threat = other;
      soonest = t;
      threatAt = theirs;
    }
  }
  if (!threat) return {};
  const engine::Transform* self = transform();
  const float parallel = Vector3::Dot(self->forward(), threat->transform()->forward());
  const Vector3 right = self->right();
  float side = 0;
  // Gives 1, to the right, for something on the left or dead ahead, and -1 for something on the
  // right.
  auto sideOf = [&](const Vector3& offset) { return Vector3::Dot(offset, right) <= 0 ? 1.0f : -1.0f; };
  // 0.707 is the cosine of 45 degrees. Nearly head-on agents dodge by the predicted meeting place,
  // nearly parallel ones by the present position.
  if (parallel < -0.707f) {
    side = sideOf(threatAt - pos);
  } else if (parallel > 0.707f) {
    side = sideOf(threat->transform()->position() - pos);
  } else {
    const float mySpeed = velocity.magnitude();
    const float theirSpeed = threat->velocity.magnitude();
    // On crossing paths the slower agent, or the one with the lower id, steers against the other's
    // sideways motion and so passes behind it. Otherwise side stays 0 and the result is zero.
    if (mySpeed <= theirSpeed || theirSpeed == 0 || gameObject()->GetInstanceID() < threat->gameObject()->GetInstanceID())
      side = sideOf(threat->velocity);
  }
  return right * side * (strengths.seperationDistance + threat->OthersRadius());
}

// Returns the first match rather than the nearest, which is enough for CheckForQueuing, as it only
// asks whether there is one. The point tested is 2 m ahead at 20 m/s with the default 0.1 s.
const AgentController* AgentController::GetNeighbourAhead(
    const std::vector<engine::Handle<AgentController>>& agents) const {
  const Vector3 ahead = transform()->position() + velocity * strengths.queuingAhead;
  for (const auto& h : agents) {
    const AgentController* other = h.get();
    if (!other || other == this) continue;
    if ((other->transform()->position() - ahead).magnitude() <= other->OthersRadius() + desiredCurrSepration)
      return other;
  }
  return nullptr;
}

// A backward vector weakens the forward wish behind a queue.
Vector3 AgentController::CheckForQueuing() const {
  return GetNeighbourAhead(allAgents) ? transform()->forward() * -1.0f : Vector3{};
}

}  // namespace game
