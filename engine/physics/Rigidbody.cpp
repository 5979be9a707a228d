/*
 * Passes a component's settings, velocities, forces and pose on to the Bullet body that
 * PhysicsWorld keeps for it. The link is record_: while it is null, or its body is out of the
 * world, velocities are read from and written to the component's own fields. Force and
 * Acceleration pushes pile up in force_ and torque_, while Impulse and VelocityChange alter the
 * velocity at once. Changes of mass, mode or centre are reported to PhysicsWorld instead of being
 * made on the body here.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Null both without a record and while the body is out of the world, so one test in the callers
// picks Bullet's state or the stored fields.
btRigidBody* BulletBody(BodyRecord* r) { return r && r->inWorld ? r->body.get() : nullptr; }
}  // namespace

Rigidbody::~Rigidbody() {
  if (record_) PhysicsWorld::Get().Unregister(this);
}

void Rigidbody::OnEnable() {
  if (gameObject()->isTemplate()) return;
  PhysicsWorld::Get().Register(this);
}

void Rigidbody::OnDisable() { PhysicsWorld::Get().Unregister(this); }

void Rigidbody::SetMass(float m) {
  // Written as a negated test so that NaN is caught along with zero and negative values; m <= 0
  // would let it through.
  if (!(m > 0)) {
    Debug::LogWarning("Rigidbody on '" + gameObject()->name + "': mass must be above zero; using 1e-7.");
    m = 1e-7f;
  }
  mass_ = m;
  PhysicsWorld::Get().MarkMassChanged(this);
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  PhysicsWorld::Get().MarkModeChanged(this);
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  // Tests for a body, not for inWorld, so a body held outside the world gets the setting too.
  if (record_ && record_->body) PhysicsWorld::Get().ApplySettings(record_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  if (record_ && record_->body) PhysicsWorld::Get().ApplySettings(record_);
}

void Rigidbody::SetFreezeRotation(bool value) {
  // Switches the three rotation bits together and leaves the position bits alone. Passing false
  // therefore also clears a single rotation axis that was frozen on its own.
  SetConstraints(value ? constraints_ | RigidbodyConstraints::FreezeRotation
                       : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* b = BulletBody(record_)) return ToEngine(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v;
  if (btRigidBody* b = BulletBody(record_)) {
    // The linear factor scales each axis, so a component along an axis with factor 0 is dropped;
    // velocity_ keeps the full v.
    b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
    // Setting a zero velocity does not wake a sleeping body.
    if (v.sqrMagnitude() > 0) b->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = BulletBody(record_)) return ToEngine(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w;
  if (btRigidBody* b = BulletBody(record_)) {
    b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
    if (w.sqrMagnitude() > 0) b->activate(true);
  }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  // Adds the speed due to the turn, w x r, with r taken from the centre of mass. With w = (0, 2,
  // 0) and a point 3 along x, the turn adds (0, 0, -6).
  return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::centerOfMass() const {
  if (customCenterOfMass_) return centerOfMass_;
  return record_ ? ToEngine(record_->autoCenter) : Vector3::zero();
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  customCenterOfMass_ = true;
  centerOfMass_ = local;
  PhysicsWorld::Get().MoveCenter(this);
}

void Rigidbody::ResetCenterOfMass() {
  // centerOfMass_ keeps its last value, but centerOfMass() ignores it while the flag is off.
  customCenterOfMass_ = false;
  PhysicsWorld::Get().MoveCenter(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  // Only rotation and position are applied, so the local offset is not scaled with the object.
  return transform()->position() + transform()->rotation() * centerOfMass();
}

Vector3 Rigidbody::inertiaTensor() const {
  if (customInertia_) return inertia_;
  // unitInertia is per unit of mass, so the result follows SetMass. Without a record a mass of 5
  // gives 0.5 on each axis.
  return record_ ? ToEngine(record_->unitInertia) * mass_ : Vector3(0.1f, 0.1f, 0.1f) * mass_;
}

void Rigidbody::SetInertiaTensor(const Vector3& diagonal) {
  customInertia_ = true;
  inertia_ = {std::max(diagonal.x, 0.0f), std::max(diagonal.y, 0.0f), std::max(diagonal.z, 0.0f)};
  PhysicsWorld::Get().MarkMassChanged(this);
}

void Rigidbody::ResetInertiaTensor() {
  customInertia_ = false;
  PhysicsWorld::Get().MarkMassChanged(this);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::SetPosition(const Vector3& p) {
  if (record_) {
    // Teleport takes a whole pose, so the current rotation goes along to keep it unchanged.
    PhysicsWorld::Get().Teleport(record_, p, rotation());
  } else {
    transform()->SetPosition(p);
  }
}

void Rigidbody::SetRotation(const Quaternion& q) {
  if (record_) {
    PhysicsWorld::Get().Teleport(record_, position(), q);
  } else {
    transform()->SetRotation(q);
  }
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!record_) {
    transform()->SetPosition(p);
    return;
  }
  // The target only waits in the record; a second call before it is used replaces the first.
  record_->hasMovePosition = true;
  record_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!record_) {
    transform()->SetRotation(q);
    return;
  }
  record_->hasMoveRotation = true;
  record_->moveRotation = q.normalized();
}

// With a mass of 2, an Acceleration of 10 adds 20 to force_, while an Impulse of 10 changes the
// velocity by 5 at once. Kinematic bodies ignore both.
void Rigidbody::AddForceImpl(const Vector3& f, ForceMode mode) {
  if (isKinematic_) return;
  Vector3 dv;
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: force_ += f * mass_; break;
    case ForceMode::Impulse: dv = f / std::max(mass_, 1e-7f); break;
    case ForceMode::VelocityChange: dv = f; break;
  }
  if (record_ && (mode == ForceMode::Force || mode == ForceMode::Acceleration)) record_->forced = true;
  // Force and Acceleration leave dv at its default and end here, which relies on a new Vector3
  // being zero. A zero impulse also ends here, without waking the body.
  if (dv.sqrMagnitude() == 0) return;
  if (btRigidBody* b = BulletBody(record_)) {
    b->setLinearVelocity(b->getLinearVelocity() + ToBt(dv) * b->getLinearFactor());
    b->activate(true);
  } else {
    velocity_ += dv;
  }
}

void Rigidbody::AddTorqueImpl(const Vector3& t, ForceMode mode) {
  if (isKinematic_) return;
  btRigidBody* b = BulletBody(record_);
  Vector3 dw;
  if (record_ && (mode == ForceMode::Force || mode == ForceMode::Acceleration)) record_->forced = true;
  switch (mode) {
    case ForceMode::Force: torque_ += t; return;
    case ForceMode::Acceleration:
      if (b) {
        // Inverting the inverse world inertia gives the torque that yields the angular
        // acceleration t at the body's present orientation.
        torque_ += ToEngine(b->getInvInertiaTensorWorld().inverse() * ToBt(t));
      } else {
        torque_ += Vector3::Scale(inertiaTensor(), t);
      }
      return;
    case ForceMode::Impulse:
      if (b) {
        b->applyTorqueImpulse(ToBt(t));
        // Bullet's applyTorqueImpulse does not wake a sleeping body by itself.
        b->activate(true);
        return;
      } else {
        Vector3 i = inertiaTensor();
        // An axis with zero inertia gets no spin, which avoids a division by zero.
        dw = {i.x > 0 ? t.x / i.x : 0, i.y > 0 ? t.y / i.y : 0, i.z > 0 ? t.z / i.z : 0};
      }
      break;
    case ForceMode::VelocityChange: dw = t; break;
  }
  if (b) {
    b->setAngularVelocity(b->getAngularVelocity() + ToBt(dw) * b->getAngularFactor());
    b->activate(true);
  } else {
    angularVelocity_ += dw;
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) { AddForceImpl(force, mode); }

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForceImpl(transform()->rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) { AddTorqueImpl(torque, mode); }

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorqueImpl(transform()->rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  AddForceImpl(force, mode);
  // The lever arm starts at the centre of mass: a force of (0, 0, 10) applied 2 along x from it
  // gives a torque of (0, -20, 0).
  AddTorqueImpl(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  Vector3 com = worldCenterOfMass();
  float distance = Mathf::Infinity;
  for (Collider* c : GetComponentsInChildren<Collider>()) {
    if (!c->enabled() || c->isTrigger() || dynamic_cast<WheelCollider*>(c) || c->attachedRigidbody() != this)
      continue;
    distance = std::min(distance, Vector3::Distance(c->ClosestPoint(position), position));
  }
  // Infinity is left over when no collider counted, so the centre of mass stands in for the
  // nearest point.
  if (distance == Mathf::Infinity) distance = Vector3::Distance(com, position);
  if (radius > 0 && distance > radius) return;
  // With radius 10 and the nearest point 4 away the factor is 0.6, so a force of 500 pushes with
  // 300.
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // The lowered centre only tilts the direction; the distance above was measured from the position
  // as given.
  Vector3 centre = position - Vector3(0, upwardsModifier, 0);
  Vector3 dir = (com - centre).normalized();
  // The centre of mass lies on the lowered centre, so there is no direction to normalise.
  if (dir.sqrMagnitude() == 0) dir = Vector3::up();
  AddForceImpl(dir * (force * falloff), mode);
}

void Rigidbody::Sleep() {
  sleepRequested_ = true;
  // For a kinematic body in the world, only the request flag changes.
  if (btRigidBody* b = BulletBody(record_); b && !b->isKinematicObject()) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  } else if (!record_) {
    velocity_ = angularVelocity_ = Vector3::zero();
  }
}

void Rigidbody::WakeUp() {
  sleepRequested_ = false;
  if (btRigidBody* b = BulletBody(record_)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  // In the world Bullet's state decides, so a body that fell asleep by itself counts and
  // sleepRequested_ is not read.
  if (btRigidBody* b = BulletBody(record_)) return b->getActivationState() == ISLAND_SLEEPING;
  return sleepRequested_;
}

}  // namespace engine
