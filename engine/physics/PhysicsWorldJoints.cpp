/*
 * Keeps one Bullet constraint per registered joint in step with its bodies and settings. Register
 * and Unregister own the records, while UpdateJoints drops constraints that no longer match and
 * has BuildJoint make those whose bodies are in the world. A built joint is listed in the records
 * of the bodies it links, which lets body syncing wake the partner, and RemoveConstraint undoes
 * that link. ProjectJoints runs after the step, before poses are written back to transforms, and
 * closes gaps the solver left.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorldInternal.h"

namespace engine {

using namespace physics_internal;

// ---- joints

void PhysicsWorld::Register(Joint* j) {
  if (j->record_) return;
  auto rec = std::make_unique<JointRecord>();
  rec->joint = j;
  // The index always equals the record's slot in joints_, so Unregister needs no search.
  rec->index = joints_.size();
  j->record_ = rec.get();
  joints_.push_back(std::move(rec));
  jointsDirty_ = true;
}

void PhysicsWorld::Unregister(Joint* j) {
  JointRecord* r = j->record_;
  if (!r) return;
  RemoveConstraint(r);
  j->record_ = nullptr;
  size_t i = r->index;
  // The last record fills the gap: removing slot 1 of 4 moves slot 3 into slot 1. Joint order is
  // therefore not stable.
  if (i + 1 != joints_.size()) {
    std::swap(joints_[i], joints_.back());
    joints_[i]->index = i;
  }
  joints_.pop_back();
}

// The record itself stays registered, so a later UpdateJoints can build it again. The constraint
// leaves the world before it is freed, and the body lists are cleaned while a and b are still set.
void PhysicsWorld::RemoveConstraint(JointRecord* j) {
  if (!j->constraint) return;
  if (world_) world_->removeConstraint(j->constraint.get());
  // Let go: a body held asleep by the joint must start moving on its own.
  if (j->a && j->a->body) j->a->body->activate(true);
  if (j->b && j->b->body) j->b->body->activate(true);
  if (j->a) EraseValue(j->a->joints, j);
  if (j->b) EraseValue(j->b->joints, j);
  j->constraint.reset();
  j->a = j->b = nullptr;
}

JointSettings PhysicsWorld::ReadSettings(const Joint* j) const {
  JointSettings s;
  s.connected = j->connectedBody.get();
  s.anchor = j->anchor;
  s.axis = j->axis;
  s.enableCollision = j->enableCollision;
  if (auto* cj = dynamic_cast<const CharacterJoint*>(j)) {
    s.swingAxis = cj->swingAxis;
    s.lowTwist = cj->lowTwistLimit.limit;
    s.highTwist = cj->highTwistLimit.limit;
    s.swing1 = cj->swing1Limit.limit;
    s.swing2 = cj->swing2Limit.limit;
  }
  return s;
}

void PhysicsWorld::UpdateJoints() {
  jointsDirty_ = false;
  for (auto& jp : joints_) {
    JointRecord* j = jp.get();
    Joint* joint = j->joint;
    Rigidbody* own = joint->gameObject()->GetComponent<Rigidbody>();
    BodyRecord* a = own ? own->record_.value : nullptr;
    JointSettings s = ReadSettings(joint);
    BodyRecord* b = s.connected ? s.connected->record_.value : nullptr;
    // A built constraint implies a non-null j->a, so a null a already differs in the first
    // comparison and is never dereferenced.
    if (j->constraint && (a != j->a || b != j->b || !(s == j->settings) || a->frameVersion != j->versionA ||
                          (b && b->frameVersion != j->versionB)))
      RemoveConstraint(j);
    if (j->constraint) continue;
    if (!own) {
      if (!j->warned)
        Debug::LogWarning("Joint on '" + joint->gameObject()->name + "' needs a Rigidbody on the same object.");
      j->warned = true;
      continue;
    }
    // Not an error: the joint stays unbuilt and is tried again at the next full sync.
    if (!a || !a->inWorld || (s.connected && (!b || !b->inWorld))) continue;
    if (s.connected == own) {
      if (!j->warned) Debug::LogWarning("Joint on '" + joint->gameObject()->name + "' is connected to its own body.");
      j->warned = true;
      continue;
    }
    j->settings = s;
    j->a = a;
    j->b = b;
    BuildJoint(j);
  }
}

void PhysicsWorld::BuildJoint(JointRecord* j) {
  Joint* joint = j->joint;
  const JointSettings& s = j->settings;
  Transform* t = joint->transform();
  Vector3 p = t->TransformPoint(s.anchor);
  Vector3 x = t->TransformDirection(s.axis).normalized();
  if (x.sqrMagnitude() < 0.5f) x = t->right();
  Vector3 z = t->TransformDirection(s.swingAxis);
  // Strips the part of the swing axis that lies along x: with x = (1,0,0), a swing axis of (1,1,0)
  // becomes (0,1,0). Parallel axes leave nothing, and the branch below picks a perpendicular one.
  z = (z - x * Vector3::Dot(z, x)).normalized();
  if (z.sqrMagnitude() < 0.5f) {
    Vector3 any = std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::right();
    z = Vector3::Cross(x, any).normalized();
  }
  Vector3 y = Vector3::Cross(z, x);
  // Bullet's cone-twist twists about the frame's X and swings with span1
  // about Z and span2 about Y: X = axis, Z = swing axis.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btTransform world(basis, ToBt(p));

  btRigidBody& bodyA = *j->a->body;
  btRigidBody& bodyB = j->b ? *j->b->body : btTypedConstraint::getFixedBody();
  btTransform poseB = j->b ? j->b->body->getWorldTransform() : btTransform::getIdentity();
  // Both frames describe the same world pose, so the bodies' placement at build time becomes the
  // joint's rest pose. With no connected body, frameB is simply in world space.
  j->frameA = bodyA.getWorldTransform().inverse() * world;
  j->frameB = poseB.inverse() * world;

  if (dynamic_cast<CharacterJoint*>(joint)) {
    constexpr float kDeg = SIMD_PI / 180.0f;
    // Limits may come in either order. For -20 and 70, mid is 25 and half is 45, so A's frame
    // turns by -25 degrees and the limit becomes 45 either way.
    float low = std::clamp(std::min(s.lowTwist, s.highTwist), -180.0f, 180.0f);
    float high = std::clamp(std::max(s.lowTwist, s.highTwist), -180.0f, 180.0f);
    // Bullet's twist range is symmetric: centre it by turning A's frame. The
    // twist is this body's turn about the axis relative to the connected one.
    float mid = 0.5f * (low + high), half = 0.5f * (high - low);
    btTransform frameA = j->frameA;
    frameA.setBasis(frameA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), -mid * kDeg)));
    auto* c = new btConeTwistConstraint(bodyA, bodyB, frameA, j->frameB);
    auto span = [](float deg) { return std::clamp(std::fabs(deg), 0.0f, 177.0f) * (SIMD_PI / 180.0f); };
    c->setLimit(span(s.swing1), span(s.swing2), half * kDeg);
    j->frameA = frameA;
    j->constraint.reset(c);
  } else {
    j->constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, j->frameA, j->frameB);
  }
  // The second argument turns collisions between the linked bodies off, hence the negation.
  world_->addConstraint(j->constraint.get(), !s.enableCollision);
  j->versionA = j->a->frameVersion;
  j->versionB = j->b ? j->b->frameVersion : 0;
  j->a->joints.push_back(j);
  if (j->b) j->b->joints.push_back(j);
  watchDirty_ = true;  // a joined body is watched for queries again
  bodyA.activate(true);
}

// Moves only the joint's own body, by translation; its rotation and velocity stay as the solver
// left them.
void PhysicsWorld::ProjectJoints() {
  for (auto& jp : joints_) {
    JointRecord* j = jp.get();
    auto* cj = dynamic_cast<CharacterJoint*>(j->joint);
    if (!j->constraint || !cj || !cj->enableProjection || j->a->body->isStaticOrKinematicObject()) continue;
    btRigidBody* a = j->a->body.get();
    btVector3 onA = a->getWorldTransform() * j->frameA.getOrigin();
    btVector3 onB = j->b ? j->b->body->getWorldTransform() * j->frameB.getOrigin() : j->frameB.getOrigin();
    btVector3 d = onB - onA;
    // The distance is a threshold, not a remainder: with 0.1 allowed and a gap of 0.3, the body
    // moves the full 0.3.
    if (d.length() <= std::max(cj->projectionDistance, 0.0f)) continue;
    btTransform pose = a->getWorldTransform();
    pose.setOrigin(pose.getOrigin() + d);
    a->setWorldTransform(pose);
    a->setInterpolationWorldTransform(pose);
    // PostStep writes back only bodies with a depth of zero or more, so a body without one would
    // keep its old transform.
    if (j->a->depth < 0) j->a->depth = Depth(j->a->rb->transform());
  }
}

}  // namespace engine
