#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformEpoch.h"
#include "engine/physics/PhysicsWorldInternal.h"

namespace engine {

using namespace physics_internal;

namespace {

bool SameScale(const Vector3& a, const Vector3& b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

}  // namespace

// ---- transform sync

void PhysicsWorld::RebuildWatch() {
  watch_.clear();
  for (auto& b : bodies_) {
    if (!b->inWorld) continue;
    // A kinematic body with no collider and no joint is seen by no query:
    // the step's sync places it (its triggers are watched on their own).
    const bool unseen = b->children.empty() && b->joints.empty() && b->body->isKinematicObject() &&
                        b->body->getCollisionShape() == emptyShape_.get();
    if (!unseen) watch_.push_back({b->transform, &b->stamp, nullptr, b.get(), b->stamp});
    for (ColliderRecord* r : b->children)
      if (r->transform != b->transform) watch_.push_back({r->transform, &r->stamp, r, nullptr, r->stamp});
    for (ColliderRecord* r : b->triggers) watch_.push_back({r->transform, &r->stamp, r, nullptr, r->stamp});
  }
  for (ColliderRecord* r : movingColliders_) watch_.push_back({r->transform, &r->stamp, r, nullptr, r->stamp});
  watchDirty_ = false;
  watchedEpoch_ = ~uint64_t{0};
}

void PhysicsWorld::Sync(bool full) {
  ProcessPending();
  if (full) {
    // No object's layer changed since the last full sync, when every record's
    // layer was compared: the layer checks below need not read the objects.
    const uint64_t shapes = ShapeEpoch();
    layersCurrent_ = shapes == layersSeen_;
    layersSeen_ = shapes;
    for (auto& b : bodies_)
      if (b->inWorld) SyncBody(b.get(), true);
    if (looseDirty_) {
      loose_.clear();
      for (auto& r : colliders_)
        if (r->kind == ColliderRecord::Kind::Static || (r->kind == ColliderRecord::Kind::Trigger && !r->body))
          loose_.push_back({r->transform, r->go, r->stamp, r->layer, r.get()});
      looseDirty_ = false;
    }
    // Handlers only queue changes: the list stays as it is during the scan.
    for (Loose& l : loose_) {
      if (l.t->changeStamp() == l.stamp && (layersCurrent_ || l.go->layer() == l.layer)) continue;
      SyncLoose(l.rec);
      l.stamp = l.rec->stamp;
      l.layer = l.rec->layer;
    }
    layersCurrent_ = false;
  } else {
    if (watchDirty_) RebuildWatch();
    // Queries come by the hundred between moves: with no transform changed
    // since the last scan, every stamp still matches.
    const uint64_t epoch = TransformEpoch();
    const bool unmoved = epoch == watchedEpoch_;
    watchedEpoch_ = epoch;
    // Handlers only queue changes; nothing the list points at goes away here.
    for (Watch& w : unmoved ? std::span<Watch>() : std::span<Watch>(watch_)) {
      const uint64_t now = w.t->changeStamp();
      if (now == w.seen) continue;
      if (now != *w.stamp) {
        if (w.body) {
          SyncBody(w.body, false);
        } else if (w.rec->kind == ColliderRecord::Kind::Child) {
          SyncChild(w.rec);
        } else {
          SyncLoose(w.rec);
        }
      }
      w.seen = *w.stamp;
    }
  }
  if (refreshAll_) {
    refreshAll_ = false;
    for (auto& r : colliders_)
      if (r->object) RefreshFilters(r->object.get());
    for (auto& b : bodies_)
      if (b->inWorld) RefreshFilters(b->body.get());
  }
  ProcessPending();
  // Joint settings are compared once a step; queries only make what is new.
  if (jointsDirty_ || (full && !joints_.empty())) UpdateJoints();
}

void PhysicsWorld::SyncBody(BodyRecord* b, bool full) {
  Transform* t = b->transform;
  uint64_t stamp = t->changeStamp();
  btRigidBody* body = b->body.get();
  if (stamp != b->stamp) {
    btTransform pose = BodyPose(b) * b->offset;
    body->setWorldTransform(pose);
    if (!body->isKinematicObject()) {
      // The game moved a dynamic body: it jumps there, keeping its velocity.
      body->setInterpolationWorldTransform(pose);
      body->activate(true);
    }
    // Without a collider its box stays put (the broadphase leaves it), and
    // it has none among the movers; Bullet still checks the pose it is given.
    world_->updateSingleAabb(body);
    b->stamp = stamp;
    if (body->getCollisionShape() != emptyShape_.get()) MoverMoved(body);
    // Bodies hanging on it must follow, even if they fell asleep.
    for (JointRecord* j : b->joints) {
      if (j->a && j->a != b) j->a->body->activate(true);
      if (j->b && j->b != b) j->b->body->activate(true);
    }
  }
  bool layers = false;
  for (size_t i = 0; i < b->children.size(); ++i) {
    ColliderRecord* r = b->children[i];
    // Layers are looked at once a step; queries only need poses.
    if (full && !layersCurrent_ && r->go->layer() != r->layer) {
      r->layer = r->go->layer();
      layers = true;
    }
    if (r->transform->changeStamp() != r->stamp) SyncChild(r);
  }
  if (layers) {
    b->layerBits = BodyLayerBits(b);
    RefreshFilters(body);
  }
  for (size_t i = 0; i < b->triggers.size(); ++i) SyncLoose(b->triggers[i]);
}

void PhysicsWorld::SyncChild(ColliderRecord* r) {
  Transform* t = r->transform;
  r->stamp = t->changeStamp();
  BodyRecord* b = r->body;
  if (!SameBody(r) || !SameScale(t->lossyScale(), r->scale)) {
    r->rebuild = true;
    QueueCollider(r);
    return;
  }
  // On the body's own object it cannot move apart from the body.
  if (t == b->transform) return;
  btTransform rel = BodyPose(b).inverse() * ShapePoseOf(r);
  if (SameTransform(rel, r->relative)) return;
  r->relative = rel;
  if (b->body->getCollisionShape() == r->shape.get()) {
    // Used directly: the centre of mass moves with it.
    b->compoundDirty = true;
    QueueBody(b);
    return;
  }
  auto it = std::find(b->children.begin(), b->children.end(), r);
  int index = static_cast<int>(it - b->children.begin());
  if (index < b->compound->getNumChildShapes()) {
    b->compound->updateChildTransform(index, b->offset.inverse() * rel, true);
    NewShapeVersion(b->body.get());
    if (b->inWorld) world_->updateSingleAabb(b->body.get());
    MoverMoved(b->body.get());
  }
}

void PhysicsWorld::SyncLoose(ColliderRecord* r) {
  Transform* t = r->transform;
  uint64_t stamp = t->changeStamp();
  int layer = layersCurrent_ ? r->layer : r->go->layer();
  if (stamp == r->stamp && layer == r->layer) return;
  if (layer != r->layer) {
    r->layer = layer;
    RefreshFilters(r->object.get());
  }
  if (stamp == r->stamp) return;
  r->stamp = stamp;
  if (!SameBody(r) || !SameScale(t->lossyScale(), r->scale)) {
    r->rebuild = true;
    QueueCollider(r);
    return;
  }
  r->object->setWorldTransform(ShapePoseOf(r));
  world_->updateSingleAabb(r->object.get());
  MoverMoved(r->object.get());
  if (!r->body && !r->moving) {
    moversDirty_ = true;
    // Seen moving: from now on it is checked before each query.
    statics_.Remove(r);
    r->moving = true;
    movingColliders_.push_back(r);
    watchDirty_ = true;
  }
}

}  // namespace engine
