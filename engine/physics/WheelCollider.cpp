/*
 * Simulates a wheel as a suspension ray and a spinning mass. SuspensionRay gives the segment to
 * cast; Suspend turns its result into a spring force and stores the contact, load and ground body;
 * Drive then reads these to apply motor, brake and tyre friction. Within a step Suspend must
 * therefore run before Drive. Both apply the opposite force to the ground body when there is one.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  float v;
  if (s <= extremumSlip) {
    // With extremumSlip at 0 this branch is reached only at zero slip, and returns the peak
    // without dividing.
    v = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
  } else if (s < asymptoteSlip) {
    float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    v = extremumValue + (asymptoteValue - extremumValue) * t;
  } else {
    v = asymptoteValue;
  }
  return std::max(v, 0.0f) * std::max(stiffness, 0.0f);
}

WheelCollider::WheelCollider() { sidewaysFriction = {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2.0f * Mathf::PI); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

float WheelCollider::suspensionTravel() const {
  // A negative travel_ marks a wheel with no measured travel yet; it is then shown fully extended,
  // as in the air.
  return grounded_ && travel_ >= 0 ? travel_.value : std::max(suspensionDistance, 0.0f);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform* t = transform();
  position = t->TransformPoint(center) - t->up() * suspensionTravel();
  // The spin about the axle applies first, then the steering, then the object's rotation; another
  // order would tilt the axle as the wheel rolls.
  rotation = t->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
             Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

Collider::ShapeFrame WheelCollider::Frame(const Vector3& lossyScale) const {
  return {Vector3::Scale(center, lossyScale), Quaternion::identity()};
}

Vector3 WheelCollider::ClosestPointLocal(const Vector3& local, const Vector3&) const {
  // The wheel as a disc in the object's Y-Z plane.
  Vector3 flat{0, local.y, local.z};
  float d = flat.magnitude();
  return d <= radius ? flat : flat * (radius / d);
}

Bounds WheelCollider::bounds() const {
  Vector3 p;
  Quaternion q;
  GetWorldPose(p, q);
  return Bounds(p, Vector3(radius, radius, radius) * 2.0f);
}

void WheelCollider::SuspensionRay(btVector3& from, btVector3& to, Vector3& up) const {
  const Transform* t = transform();
  up = t->up();
  Vector3 top = t->TransformPoint(center);
  float travelMax = std::max(suspensionDistance, 0.0f);
  float r = std::max(radius, 1e-3f);
  from = ToBt(top);
  // Reaches the tread at full extension: travel 0.3 and radius 0.4 give a ray 0.7 long.
  to = ToBt(top - up * (travelMax + r));
}

bool WheelCollider::Suspend(const Vector3& up, const RaycastHit* found, btRigidBody* ground, BodyRecord* b,
                            float dt) {
  float travelMax = std::max(suspensionDistance, 0.0f);
  float r = std::max(radius, 1e-3f);
  up_ = up;
  if (!found) {
    grounded_ = false;
    travel_ = travelMax;
    load_ = 0;
    groundBody_ = nullptr;
    hit_.value = {};
    return false;
  }
  const RaycastHit& h = *found;
  float travel = std::clamp(h.distance - r, 0.0f, travelMax);
  // A target of 0 rests fully extended and 1 fully compressed; 0.5 of a 0.3 travel rests at 0.15.
  float rest = travelMax * (1.0f - std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f));
  // Without an earlier travel there is no speed to measure, so the damper adds nothing on that
  // step.
  float speed = travel_ >= 0 ? (travel_ - travel) / dt : 0.0f;  // > 0 while compressing
  float force = suspensionSpring.spring * (rest - travel) + suspensionSpring.damper * speed;
  force = std::max(force, 0.0f);  // a spring only pushes

  btRigidBody* body = b->body.get();
  btVector3 point = ToBt(h.point + up * forceAppPointDistance);
  btVector3 push = ToBt(up) * force;
  // Bullet expects the offset from the centre of mass here, not a world point.
  body->applyForce(push, point - body->getCenterOfMassPosition());
  if (ground) {
    ground->applyForce(-push, point - ground->getCenterOfMassPosition());
    ground->activate(true);
  }
  travel_ = travel;
  grounded_ = true;
  load_ = force;
  groundBody_ = ground;
  hit_.value = {};
  hit_.collider = h.collider;
  hit_.point = h.point;
  hit_.normal = h.normal;
  hit_.force = force;
  return true;
}

void WheelCollider::Drive(BodyRecord* b, float dt, int grounded) {
  float r = std::max(radius, 1e-3f);
  // Inertia of a solid disc: mass 20 and radius 0.5 give 2.5. The floor keeps the divisions below
  // finite.
  float inertia = std::max(0.5f * mass * r * r, 1e-3f);
  float& w = angularVelocity_;
  w += motorTorque / inertia * dt;
  // The factor stops at zero, so strong damping cannot reverse the spin.
  w *= std::max(0.0f, 1.0f - std::max(wheelDampingRate, 0.0f) * dt / inertia);
  // The brake turns the spin toward zero; what it has left can hold a locked wheel.
  float brakeImpulse = std::max(brakeTorque, 0.0f) * dt;
  // At inertia 2.5 and spin 4, stopping takes 10. A brake torque of 600 over 0.02 s offers 12, so
  // 10 is used, 2 is spare and the wheel locks.
  float used = std::min(std::fabs(w) * inertia, brakeImpulse);
  w -= std::copysign(used / inertia, w);
  float spare = brakeImpulse - used;
  bool locked = brakeImpulse > 0 && spare > 0 && w == 0;

  if (!grounded_) {
    spinAngle_ = std::fmod(spinAngle_ + w * dt * Mathf::Rad2Deg, 360.0f);
    return;
  }
  btRigidBody* body = b->body.get();
  btRigidBody* ground = groundBody_;
  const Transform* t = transform();
  Vector3 n = hit_.normal;
  // Unsteered, the turn about up is none at all.
  Vector3 f0 = steerAngle == 0 ? t->forward() : Quaternion::AngleAxis(steerAngle, up_) * t->forward();
  // Flattens the heading onto the ground plane; if it runs along the normal nothing is left, and
  // the next line falls back on the plain forward.
  Vector3 fwd = (f0 - n * Vector3::Dot(f0, n)).normalized();
  if (fwd.sqrMagnitude() == 0) fwd = t->forward();
  Vector3 side = Vector3::Cross(n, fwd).normalized();

  btVector3 point = ToBt(hit_.point + up_ * forceAppPointDistance);
  btVector3 rel = point - body->getCenterOfMassPosition();
  btVector3 v = body->getVelocityInLocalPoint(rel);
  // Slip is measured against the ground's own motion, so a wheel at rest on a moving body has
  // none.
  if (ground) v -= ground->getVelocityInLocalPoint(point - ground->getCenterOfMassPosition());
  float vLong = v.dot(ToBt(fwd));
  float vLat = v.dot(ToBt(side));

  // Mass the body shows at the contact along a direction, shared by the wheels
  // on the ground, so together they take out the slip in about one step.
  auto effectiveMass = [&](const Vector3& dir) {
    btVector3 d = ToBt(dir);
    btVector3 rd = rel.cross(d);
    float inv = body->getInvMass() + rd.dot(body->getInvInertiaTensorWorld() * rd);
    return inv > 0 ? 1.0f / inv / static_cast<float>(grounded) : 0.0f;
  };

  // Positive when the tread outruns the ground, which pushes the body forward: spin 10, radius 0.5
  // and speed 3 give 2.
  float slip = w * r - vLong;
  float maxLong = forwardFriction.Evaluate(slip) * load_;
  float fx;
  float mLong = effectiveMass(fwd);
  if (locked) {
    // Held by the brake: the body alone takes the friction, up to what the
    // tyre and the brake can give.
    fx = slip * mLong / dt;
    fx = std::clamp(fx, -maxLong, maxLong);
    // Turns the spare impulse into a force at the tread: 2 at radius 0.5 over 0.02 s allows 200.
    float brakeLimit = spare / (r * dt);
    fx = std::clamp(fx, -brakeLimit, brakeLimit);
  } else {
    // Force per unit of slip that would end it in one step, counting both the body's gain and the
    // wheel's loss of speed.
    float k = 1.0f / (dt * ((mLong > 0 ? 1.0f / mLong : 0.0f) + r * r / inertia));
    fx = std::clamp(slip * k, -maxLong, maxLong);
    // The tyre force acts back on the spin, so driving forward slows the wheel.
    w -= fx * r / inertia * dt;
  }
  float maxLat = sidewaysFriction.Evaluate(vLat) * load_;
  // Sideways slip involves no spin, so only the body's mass counts. This limit is separate from
  // the lengthwise one.
  float fy = std::clamp(-vLat * effectiveMass(side) / dt, -maxLat, maxLat);

  btVector3 force = ToBt(fwd) * fx + ToBt(side) * fy;
  body->applyForce(force, rel);
  if (ground) ground->applyForce(-force, point - ground->getCenterOfMassPosition());

  hit_.forwardDir = fwd;
  hit_.sidewaysDir = side;
  hit_.forwardSlip = slip;
  hit_.sidewaysSlip = vLat;
  spinAngle_ = std::fmod(spinAngle_ + w * dt * Mathf::Rad2Deg, 360.0f);
}

}  // namespace engine
