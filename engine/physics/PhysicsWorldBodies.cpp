/*
 * Turns the engine's colliders and rigidbodies into Bullet objects and keeps both sides in step as
 * components come, go or change. Registering gives a component a record owned by the world and
 * queues it; most Bullet work waits until ProcessPending drains the queues through Place and then
 * BuildBody. A solid collider under a registered Rigidbody becomes a child shape of that body,
 * while triggers and solid colliders without a body get their own collision object. A Bullet body
 * sits at its centre of mass, so its pose is the Transform's pose times b->offset, and a change to
 * either side has to restore that relation.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformEpoch.h"
#include "engine/physics/PhysicsWorldInternal.h"

namespace engine {

using namespace physics_internal;

namespace {

// Bodies slower than this (m/s, rad/s) for a second (kSleepTime) fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

}  // namespace

// ---- registration

void PhysicsWorld::Register(Collider* c) {
  // A collider that already has a record is left alone. colliders_ owns the record and c->record_
  // is a plain pointer into it, valid until Unregister pops the record.
  if (c->record_) return;
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = c;
  rec->transform = c->transform();
  rec->go = c->gameObject();
  rec->wheel = dynamic_cast<WheelCollider*>(c);
  rec->index = colliders_.size();
  rec->seq = nextSeq_++;
  c->record_ = rec.get();
  colliders_.push_back(std::move(rec));
  QueueCollider(c->record_);
}

void PhysicsWorld::Unregister(Collider* c, bool deliverExits) {
  ColliderRecord* r = c->record_;
  if (!r) return;
  watchDirty_ = moversDirty_ = looseDirty_ = true;
  // Read now, because the record is destroyed by the pop_back below, before the pairs are dropped.
  bool touching = r->pairCount > 0;
  Unplace(r);
  if (r->pending) EraseValue(pendingColliders_, r);
  if (r->moving) EraseValue(movingColliders_, r);
  c->record_ = nullptr;
  size_t i = r->index;
  // Removal by swapping with the last entry: taking index 1 out of 4 moves record 3 into slot 1
  // and rewrites its index to 1. The order of colliders_ is therefore not stable, but index always
  // matches the slot.
  if (i + 1 != colliders_.size()) {
    std::swap(colliders_[i], colliders_.back());
    colliders_[i]->index = i;
  }
  colliders_.pop_back();
  // Whoever was touching it hears it leave (its own side too, if still active).
  if (touching) DropPairsOf(c, deliverExits);
}

void PhysicsWorld::MarkShapeChanged(Collider* c) {
  if (!c->record_) return;
  // Without this flag Place would return early, since kind and body are usually the same as
  // before.
  c->record_->rebuild = true;
  QueueCollider(c->record_);
}

void PhysicsWorld::Register(Rigidbody* rb) {
  if (rb->record_) return;
  auto rec = std::make_unique<BodyRecord>();
  rec->rb = rb;
  rec->transform = rb->transform();
  rec->index = bodies_.size();
  rb->record_ = rec.get();
  bodies_.push_back(std::move(rec));
  QueueBody(rb->record_);
  // Colliders below it now belong to it.
  QueueSubtree(rb);
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
  BodyRecord* b = rb->record_;
  if (!b) return;
  watchDirty_ = moversDirty_ = true;
  // The component takes the velocities back from Bullet, so that a body built for it later starts
  // from them: BuildBody seeds new bodies from these two fields.
  if (b->body) {
    rb->velocity_ = ToEngine(b->body->getLinearVelocity());
    rb->angularVelocity_ = ToEngine(b->body->getAngularVelocity());
  }
  // Loops over a copy, so the iteration stays valid if RemoveConstraint edits b->joints.
  for (JointRecord* j : std::vector<JointRecord*>(b->joints)) RemoveConstraint(j);
  jointsDirty_ = true;
  // Also a copy, because Unplace erases each record from the very lists gathered here. The
  // colliders are queued again and find their new owner in Place, after rb->record_ has been
  // cleared: a registered body on the same object or further up, or none.
  std::vector<ColliderRecord*> moved = b->children;
  moved.insert(moved.end(), b->triggers.begin(), b->triggers.end());
  moved.insert(moved.end(), b->wheels.begin(), b->wheels.end());
  for (ColliderRecord* r : moved) {
    Unplace(r);
    QueueCollider(r);
  }
  RemoveBodyFromWorld(b);
  // Has to come after the loop above: unplacing a child queues this body again, and a pointer left
  // in pendingBodies_ would dangle once the record is popped.
  if (b->pending) EraseValue(pendingBodies_, b);
  rb->record_ = nullptr;
  size_t i = b->index;
  if (i + 1 != bodies_.size()) {
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
  }
  bodies_.pop_back();
}

void PhysicsWorld::MarkModeChanged(Rigidbody* rb) {
  if (!rb->record_) return;
  rb->record_->modeDirty = true;
  QueueBody(rb->record_);
}

void PhysicsWorld::MarkMassChanged(Rigidbody* rb) {
  BodyRecord* b = rb->record_;
  // With no Bullet body yet there is nothing to update; BuildBody applies the mass when it creates
  // one.
  if (!b || !b->body) return;
  ApplyMassProps(b);
}

// Moves the centre of mass of a built body without a full rebuild. The Transform stays where it
// is; the offset, the child shapes, the Bullet pose and the linear velocity are adjusted around
// it.
void PhysicsWorld::MoveCenter(Rigidbody* rb) {
  BodyRecord* b = rb->record_;
  if (!b || !b->body || b->compoundDirty) return;  // a pending rebuild reads it
  btVector3 want = rb->customCenterOfMass_ ? ToBt(rb->centerOfMass_) : b->autoCenter;
  // The length is squared, so this ignores moves shorter than a micrometre (1e-6 squared is
  // 1e-12).
  if ((want - b->offset.getOrigin()).length2() < 1e-12f) return;
  if (!b->children.empty() && b->body->getCollisionShape() != b->compound.get()) {
    // Its one shape stood on the old centre: the rebuild moves it into the compound.
    b->compoundDirty = true;
    QueueBody(b);
    return;
  }
  // Taken before the offset changes, since the velocity correction below needs the distance the
  // centre travels.
  btVector3 oldCenter = b->body->getCenterOfMassPosition();
  b->offset.setOrigin(want);
  btTransform inv = b->offset.inverse();
  // Compound child i belongs to b->children[i], the order in which BuildBody adds them. Child
  // poses are stored relative to the centre: with no rotation, a child at (0, 1, 0) and a centre
  // at (0, 0.5, 0) give (0, 0.5, 0). The false argument puts off the bounds update, which is done
  // once after the loop.
  for (int i = 0; i < b->compound->getNumChildShapes() && i < static_cast<int>(b->children.size()); ++i)
    b->compound->updateChildTransform(i, inv * b->children[static_cast<size_t>(i)]->relative, false);
  b->compound->recalculateLocalAabb();
  NewShapeVersion(b->body.get());
  btTransform pose = BodyPose(b) * b->offset;
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  btVector3 shift = pose.getOrigin() - oldCenter;
  // The velocity is that of the centre, so a new centre on a spinning body needs a new value for
  // the same motion. With angular velocity (0, 2, 0) and a shift of (1, 0, 0), the cross product
  // adds (0, 0, -2).
  b->body->setLinearVelocity(b->body->getLinearVelocity() + b->body->getAngularVelocity().cross(shift));
  if (b->inWorld) world_->updateSingleAabb(b->body.get());
  moversDirty_ = true;
  ++b->frameVersion;
  jointsDirty_ = true;
}

void PhysicsWorld::QueueCollider(ColliderRecord* r) {
  // The flag keeps a record from being queued twice, however many changes arrive before the next
  // ProcessPending.
  if (r->pending) return;
  r->pending = true;
  pendingColliders_.push_back(r);
}

void PhysicsWorld::QueueBody(BodyRecord* b) {
  if (b->pending) return;
  b->pending = true;
  pendingBodies_.push_back(b);
}

void PhysicsWorld::QueueSubtree(Rigidbody* rb) {
  // Colliders whose owner turns out unchanged cost little here, as Place returns early for them.
  for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true))
    if (c->record_) QueueCollider(c->record_);
}

// Finds the nearest registered Rigidbody, starting at the collider's own object and walking up the
// parents. One without a record is passed over, so an ancestor's body can take its place; null
// means there is none.
BodyRecord* PhysicsWorld::ResolveBody(const Collider* c) const {
  for (const Transform* t = c->transform(); t; t = t->parent()) {
    for (auto& comp : t->gameObject()->components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->record_) return rb->record_;
    }
  }
  return nullptr;
}

// Tells whether the collider still belongs to the body it was placed under. The fast path trusts
// the last positive answer while the shape epoch and the whole chain of parents are unchanged;
// otherwise the owner is resolved again, and the chain is stored only if it matches.
bool PhysicsWorld::SameBody(ColliderRecord* r) const {
  const uint64_t epoch = ShapeEpoch();
  if (r->bodyEpoch == epoch) {
    size_t i = 0;
    const Transform* t = r->transform->parent();
    for (; t && i < r->parents.size() && t == r->parents[i]; t = t->parent()) ++i;
    // Both tests are needed: a leftover t means the chain differs or has grown, and a leftover
    // entry in parents means it has become shorter.
    if (!t && i == r->parents.size()) return true;
  }
  if (ResolveBody(r->collider) != r->body) return false;
  r->bodyEpoch = epoch;
  r->parents.clear();
  for (const Transform* t = r->transform->parent(); t; t = t->parent()) r->parents.push_back(t);
  return true;
}

// ---- placement

btTransform PhysicsWorld::ShapePoseOf(const ColliderRecord* r) const {
  // Uses the scale stored in the record by Place, not the Transform's current one, so the pose
  // agrees with the shape that was built from that scale.
  const Transform* t = r->transform;
  Collider::ShapeFrame f = r->collider->Frame(r->scale);
  Quaternion rot = t->rotation();
  return ToBt(t->position() + rot * f.offset, rot * f.rotation);
}

btTransform PhysicsWorld::BodyPose(const BodyRecord* b) {
  // This is the pose of the Transform, not of the centre of mass; callers multiply by b->offset to
  // get the Bullet pose.
  const Transform* t = b->transform;
  return ToBt(t->position(), t->rotation());
}

void PhysicsWorld::CreateShape(ColliderRecord* r) {
  r->shape.reset(r->collider->CreateShape(r->scale));
  if (r->shape) r->shape->setUserPointer(r);
}

void PhysicsWorld::Place(ColliderRecord* r) {
  watchDirty_ = looseDirty_ = true;
  moversDirty_ = true;
  Collider* c = r->collider;
  BodyRecord* b = ResolveBody(c);
  using Kind = ColliderRecord::Kind;
  // The order decides: a wheel is a wheel even if marked as trigger, and a trigger under a body
  // stays a separate object instead of joining the body's compound.
  Kind want = r->wheel ? Kind::Wheel : c->isTrigger() ? Kind::Trigger : b ? Kind::Child : Kind::Static;
  if (!r->rebuild && r->kind == want && r->body == b) return;
  // Comes before the fields are filled in, because Unplace clears body and kind and needs their
  // old values to detach the collider.
  Unplace(r);
  Transform* t = c->transform();
  r->scale = t->lossyScale();
  r->layer = c->gameObject()->layer();
  r->stamp = t->changeStamp();
  r->rebuild = false;
  r->body = b;
  r->kind = want;
  if (want == Kind::Wheel) {
    if (b) {
      b->wheels.push_back(r);
    } else {
      Debug::LogWarning("WheelCollider on '" + c->gameObject()->name + "' has no Rigidbody on it or its parents.");
    }
    return;
  }
  CreateShape(r);
  // No shape could be made. Going back to Unplaced means the early return above cannot match, so
  // the next Place tries again.
  if (!r->shape) {
    r->kind = Kind::Unplaced;
    r->body = nullptr;
    return;
  }
  if (want == Kind::Child) {
    // Stored in the Transform's frame, without the centre of mass offset, so it stays valid when
    // the centre moves.
    r->relative = BodyPose(b).inverse() * ShapePoseOf(r);
    b->children.push_back(r);
    b->compoundDirty = true;
    QueueBody(b);
    return;
  }
  r->object = std::make_unique<btCollisionObject>();
  btCollisionObject* o = r->object.get();
  o->setCollisionShape(r->shape.get());
  o->setWorldTransform(ShapePoseOf(r));
  o->setUserPointer(r);
  o->setUserIndex(kObjectCollider);
  NewShapeVersion(o);
  int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (want == Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  // Solid statics sleep like Bullet's own static bodies, so resting bodies on
  // them are left alone; triggers stay awake to keep reporting.
  if (want == Kind::Static) o->setActivationState(ISLAND_SLEEPING);
  world_->addCollisionObject(o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  if (want == Kind::Trigger && b) b->triggers.push_back(r);
  // Triggers without a body go in here as well as solid statics. Unplace removes the record from
  // statics_ whatever its kind.
  if (!b) statics_.Add(r);
  ++addedSinceOptimize_;
  stepsSinceAdd_ = 0;
}

// Detaches a collider from Bullet and from its body's lists, leaving the record Unplaced with no
// shape. The shape is freed last, after the object, body or compound that used it has let go.
void PhysicsWorld::Unplace(ColliderRecord* r) {
  watchDirty_ = looseDirty_ = true;
  // Voids the answer cached by SameBody.
  r->bodyEpoch = 0;
  moversDirty_ = true;
  statics_.Remove(r);
  using Kind = ColliderRecord::Kind;
  BodyRecord* b = r->body;
  switch (r->kind) {
    case Kind::Static:
    case Kind::Trigger:
      if (r->object) world_->removeCollisionObject(r->object.get());
      r->object.reset();
      if (b) EraseValue(b->triggers, r);
      break;
    case Kind::Child:
      if (b) {
        EraseValue(b->children, r);
        if (b->body && b->body->getCollisionShape() == r->shape.get()) {
          // The body used this shape directly; it is rebuilt before the next query or step.
          RemoveBodyFromWorld(b);
          b->body->setCollisionShape(emptyShape_.get());
        }
        // Cached collision algorithms of a compound hold state per child shape, so they are
        // cleaned out of the body's pairs before the child is removed.
        if (b->compound && r->shape) {
          if (b->inWorld && b->body->getBroadphaseHandle())
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(b->body->getBroadphaseHandle(),
                                                                         dispatcher_.get());
          b->compound->removeChildShape(r->shape.get());
        }
        NewShapeVersion(b->body.get());
        b->compoundDirty = true;
        QueueBody(b);
      }
      break;
    case Kind::Wheel:
      if (b) EraseValue(b->wheels, r);
      break;
    case Kind::Unplaced:
      break;
  }
  if (r->moving) {
    EraseValue(movingColliders_, r);
    r->moving = false;
  }
  r->shape.reset();
  r->body = nullptr;
  r->kind = Kind::Unplaced;
}

uint32_t PhysicsWorld::BodyLayerBits(const BodyRecord* b) const {
  // One bit per layer: children on layers 0 and 3 give binary 1001, which is 9. A body without
  // children uses its own object's layer, and the mask with 31 keeps the shift within 32 bits.
  uint32_t bits = 0;
  for (const ColliderRecord* c : b->children) bits |= 1u << (c->layer & 31);
  return bits ? bits : 1u << (b->rb->gameObject()->layer() & 31);
}

void PhysicsWorld::ProcessPending() {
  // Placing and building can queue more work, which the next round picks up because each queue is
  // swapped out before it is walked. The limit of 8 rounds bounds the loop; what is left then
  // stays queued for the next call.
  for (int guard = 0; guard < 8 && (!pendingColliders_.empty() || !pendingBodies_.empty()); ++guard) {
    // Colliders first, so bodies are built with all their children.
    std::vector<ColliderRecord*> cols;
    cols.swap(pendingColliders_);
    for (ColliderRecord* r : cols) {
      // Cleared before Place, so that the record can be queued again from inside it.
      r->pending = false;
      Place(r);
    }
    std::vector<BodyRecord*> bodies;
    bodies.swap(pendingBodies_);
    for (BodyRecord* b : bodies) {
      b->pending = false;
      BuildBody(b);
    }
  }
}

// Creates the Bullet body on first use and otherwise brings it up to date. It rebuilds the
// compound and centre of mass if children changed, then applies mass, mode and pose, and adds the
// body to the world again where the change requires it.
void PhysicsWorld::BuildBody(BodyRecord* b) {
  Rigidbody* rb = b->rb;
  bool created = false;
  if (!b->body) {
    btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, emptyShape_.get(), btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(ci);
    b->body->setUserPointer(b);
    b->body->setUserIndex(kObjectBody);
    b->body->setCollisionFlags(b->body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    b->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    b->body->setDamping(0, 0);  // drag is applied by the world, per step
    b->body->setLinearVelocity(ToBt(rb->velocity_));
    b->body->setAngularVelocity(ToBt(rb->angularVelocity_));
    b->compound = std::make_unique<btCompoundShape>(true, 1);
    created = true;
  }
  bool readd = created || b->modeDirty;
  btTransform oldOffset = b->offset;
  if (b->compoundDirty || created) {
    while (b->compound->getNumChildShapes() > 0)
      b->compound->removeChildShapeByIndex(b->compound->getNumChildShapes() - 1);
    std::vector<btScalar> masses;
    btScalar total = 0;
    // Children are added at their Transform-relative poses first, because the principal axis
    // computation below works from those; they are shifted to the centre afterwards. Each one is
    // weighted by the volume of its bounding box, with a floor so that flat shapes cannot bring
    // the total to zero.
    for (ColliderRecord* r : b->children) {
      b->compound->addChildShape(r->relative, r->shape.get());
      btVector3 mn, mx;
      r->shape->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 d = mx - mn;
      btScalar vol = std::max(d.x() * d.y() * d.z(), btScalar(1e-9));
      masses.push_back(vol);
      total += vol;
    }
    if (b->children.size() == 1) {
      // One shape: its own frame is the principal frame.
      const ColliderRecord* only = b->children[0];
      btVector3 inertia;
      only->shape->calculateLocalInertia(1.0f, inertia);
      b->autoCenter = only->relative.getOrigin();
      b->unitInertia = inertia;
      b->offset.setBasis(only->relative.getBasis());
    } else if (!b->children.empty()) {
      // Scaled to a sum of 1, so the inertia is that of a 1 kg body and ApplyMassProps can
      // multiply it by the mass. Box volumes of 1 and 3 become 0.25 and 0.75.
      for (auto& m : masses) m /= total;
      btTransform principal;
      btVector3 inertia;
      b->compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
      b->autoCenter = principal.getOrigin();
      b->unitInertia = inertia;
      b->offset.setBasis(principal.getBasis());
    } else {
      b->autoCenter = btVector3(0, 0, 0);
      b->unitInertia = btVector3(0.1f, 0.1f, 0.1f);
      b->offset.setBasis(btMatrix3x3::getIdentity());
    }
    // A custom centre replaces just the origin; the axes stay those found from the shapes.
    b->offset.setOrigin(rb->customCenterOfMass_ ? ToBt(rb->centerOfMass_) : b->autoCenter);
    btTransform inv = b->offset.inverse();
    for (int i = 0; i < static_cast<int>(b->children.size()); ++i)
      b->compound->updateChildTransform(i, inv * b->children[static_cast<size_t>(i)]->relative, false);
    b->compound->recalculateLocalAabb();
    // One collider sitting on the centre of mass is used as it is: Bullet's
    // compound tests its children's raw boxes and so loses the early contacts
    // that stop a fast body at the surface.
    btCollisionShape* want = b->children.empty() ? static_cast<btCollisionShape*>(emptyShape_.get())
                             : b->children.size() == 1 && SameTransform(b->offset, b->children[0]->relative)
                                 ? b->children[0]->shape.get()
                                 : b->compound.get();
    if (b->body->getCollisionShape() != want) {
      b->body->setCollisionShape(want);
      readd = true;
    }
    b->layerBits = BodyLayerBits(b);
    if (b->inWorld && !readd) RefreshFilters(b->body.get());
    b->compoundDirty = false;
  }
  if (created || !SameTransform(oldOffset, b->offset)) {
    ++b->frameVersion;
    jointsDirty_ = true;
  }
  // Taken out before mass and mode change, because Bullet sorts a body as static or not when it is
  // added. The add further down then files it by its new flags.
  if (readd && b->inWorld) RemoveBodyFromWorld(b);
  NewShapeVersion(b->body.get());
  ApplyMassProps(b);
  ApplyMode(b);
  // The Transform is the truth: place the body where it is now.
  btTransform pose = BodyPose(b) * b->offset;
  // Both centres are measured at the Transform's current pose, so the shift below holds the move
  // of the centre alone and not any distance the Transform has travelled.
  btVector3 oldCenter = (BodyPose(b) * oldOffset).getOrigin();
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  if (!created) {
    // Keep the velocity of the material points when the centre of mass moves.
    btVector3 shift = pose.getOrigin() - oldCenter;
    b->body->setLinearVelocity(b->body->getLinearVelocity() + b->body->getAngularVelocity().cross(shift));
  }
  if (!b->inWorld) AddBodyToWorld(b);
  else world_->updateSingleAabb(b->body.get());
  moversDirty_ = true;
  b->modeDirty = false;
  RecordStamps(b);
}

void PhysicsWorld::AddBodyToWorld(BodyRecord* b) {
  if (b->inWorld || !b->body) return;
  watchDirty_ = moversDirty_ = true;
  world_->addRigidBody(b->body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  ApplySettings(b);  // addRigidBody resets gravity
  b->inWorld = true;
}

void PhysicsWorld::RemoveBodyFromWorld(BodyRecord* b) {
  if (!b->inWorld || !b->body) return;
  watchDirty_ = moversDirty_ = true;
  world_->removeRigidBody(b->body.get());
  b->inWorld = false;
}

void PhysicsWorld::ApplyMassProps(BodyRecord* b) {
  Rigidbody* rb = b->rb;
  btRigidBody* body = b->body.get();
  // Bullet marks a body of zero mass as static. ApplyMode, which BuildBody calls next, turns that
  // flag into the kinematic one.
  if (rb->isKinematic_) {
    body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    // The floor keeps a dynamic body from reaching zero mass, which Bullet would treat as static.
    float m = std::max(rb->mass_, 1e-7f);
    btVector3 inertia = rb->customInertia_ ? ToBt(rb->inertia_) : b->unitInertia * m;
    body->setMassProps(m, inertia);
  }
  body->updateInertiaTensor();
}

void PhysicsWorld::ApplyMode(BodyRecord* b) {
  btRigidBody* body = b->body.get();
  int flags = body->getCollisionFlags();
  if (b->rb->isKinematic_) {
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    body->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // Bullet's setActivationState does not leave DISABLE_DEACTIVATION, hence the forced change for
    // a body that was kinematic before.
    if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
    if (!b->rb->sleepRequested_) body->activate(true);
  }
  ApplySettings(b);
}

void PhysicsWorld::ApplySettings(BodyRecord* b) {
  Rigidbody* rb = b->rb;
  btRigidBody* body = b->body.get();
  if (rb->useGravity_) {
    // With the flag clear, Bullet gives the body the world's gravity when it is added; with it
    // set, the body's own value stays.
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(ToBt(gravity));
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  // A factor of 0 cancels motion along that axis: FreezePositionY alone gives a linear factor of
  // (1, 0, 1).
  auto free = [rb](RigidbodyConstraints f) { return HasFlag(rb->constraints_, f) ? 0.0f : 1.0f; };
  using RC = RigidbodyConstraints;
  body->setLinearFactor(btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)));
  body->setAngularFactor(btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)));
}

void PhysicsWorld::Teleport(BodyRecord* b, const Vector3& p, const Quaternion& q) {
  Transform* t = b->transform;
  t->SetPositionAndRotation(p, q);
  // The Transform has already moved, and BuildBody reads the pose from it when the body is built
  // or added again.
  if (!b->body || !b->inWorld) return;
  btTransform pose = BodyPose(b) * b->offset;
  b->body->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and its
  // current pose, so the former is left alone for those. A dynamic body gets both, so the jump
  // does not show up as interpolated motion, and is woken.
  if (!b->body->isKinematicObject()) {
    b->body->setInterpolationWorldTransform(pose);
    b->body->activate(true);
  }
  world_->updateSingleAabb(b->body.get());
  moversDirty_ = true;
  RecordStamps(b);
}

void PhysicsWorld::RecordStamps(BodyRecord* b) {
  // Notes the Transforms' present state as the one the Bullet body already reflects, for the body
  // and its child colliders. It has to run after the pose is written.
  b->stamp = b->transform->changeStamp();
  for (ColliderRecord* r : b->children) r->stamp = r->transform->changeStamp();
}

}  // namespace engine
