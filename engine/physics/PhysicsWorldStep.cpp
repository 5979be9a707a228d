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

namespace {

constexpr int kOptimizeBatch = 64;

}  // namespace

// ---- steps

void PhysicsWorld::FixedStep(float dt) {
  if (dt <= 0) return;
  Sync(true);
  PreStep(dt);
  world_->stepSimulation(dt, 0, dt);
  // Bullet moves resting objects to its second tree over a couple of steps;
  // once a batch has settled there, rebuild both trees top-down.
  if (addedSinceOptimize_ >= kOptimizeBatch && ++stepsSinceAdd_ >= 3) {
    broadphase_->optimize();
    addedSinceOptimize_ = 0;
  }
  PostStep();
  moversMoved_ = moversAll_ = true;
  DispatchEvents();
}

void PhysicsWorld::PreStep(float dt) {
  for (auto& bp : bodies_) {
    BodyRecord* b = bp.get();
    if (!b->inWorld) continue;
    Rigidbody* rb = b->rb;
    btRigidBody* body = b->body.get();
    if (b->hasMovePosition || b->hasMoveRotation) {
      Transform* t = rb->transform();
      Vector3 p = b->hasMovePosition ? b->movePosition : t->position();
      Quaternion q = b->hasMoveRotation ? b->moveRotation : t->rotation();
      b->hasMovePosition = b->hasMoveRotation = false;
      t->SetPositionAndRotation(p, q);
      SyncBody(b, false);
    }
    b->depth = -1;
    if (body->isKinematicObject()) {
      // A kinematic body moves by being placed: what it hits meets it at the
      // speed it moved since the last step (more than 10 m in one step is a
      // warp, not a speed).
      const btVector3 center = body->getCenterOfMassPosition();
      const btVector3 moved = b->hasPreCenter ? center - b->preCenter : btVector3(0, 0, 0);
      const bool placed = moved.length2() > 1e-12f && moved.length2() < 100.0f;
      b->preLinear = placed ? moved / dt : body->getLinearVelocity();
      b->preAngular = body->getAngularVelocity();
      b->preCenter = center;
      b->hasPreCenter = true;
      // Forces added while it was dynamic are dropped; no other kind adds any.
      if (b->forced) {
        rb->force_ = rb->torque_ = Vector3::zero();
        b->forced = false;
      }
      continue;
    }
    if (rb->force_.sqrMagnitude() > 0 || rb->torque_.sqrMagnitude() > 0) {
      body->activate(true);
      body->applyCentralForce(ToBt(rb->force_));
      body->applyTorque(ToBt(rb->torque_));
      rb->force_ = rb->torque_ = Vector3::zero();
    }
    if (body->isActive()) {
      rb->sleepRequested_ = false;
      btVector3 v = body->getLinearVelocity();
      btVector3 w = body->getAngularVelocity();
      // Drag as games expect it: v' = v / (1 + drag dt).
      if (rb->drag > 0) v /= 1.0f + rb->drag * dt;
      if (rb->angularDrag > 0) w /= 1.0f + rb->angularDrag * dt;
      float maxW = std::max(rb->maxAngularVelocity, 0.0f);
      if (w.length2() > maxW * maxW) w *= maxW / w.length();
      // Frozen axes keep no velocity, whatever set it.
      body->setLinearVelocity(v * body->getLinearFactor());
      body->setAngularVelocity(w * body->getAngularFactor());
      b->depth = Depth(rb->transform());  // awake: written back after the step
    }
    b->preLinear = body->getLinearVelocity();
    b->preAngular = body->getAngularVelocity();
    b->preCenter = body->getCenterOfMassPosition();
    b->hasPreCenter = true;
  }
  SimulateWheels(dt);
}

void PhysicsWorld::PostStep() {
  ProjectJoints();
  // Parents before children, so a nested body's pose lands on its moved parent.
  std::vector<BodyRecord*> moved;
  for (auto& b : bodies_) {
    if (!b->inWorld) continue;
    // Also the ones a contact woke up during the step.
    if (b->depth < 0 && b->body->isActive() && !b->body->isStaticOrKinematicObject())
      b->depth = Depth(b->transform);
    if (b->depth >= 0) moved.push_back(b.get());
  }
  std::stable_sort(moved.begin(), moved.end(), [](BodyRecord* a, BodyRecord* b) { return a->depth < b->depth; });
  for (BodyRecord* b : moved) {
    btTransform pose = b->body->getWorldTransform() * b->offset.inverse();
    b->transform->SetPositionAndRotation(ToEngine(pose.getOrigin()), ToEngine(pose.getRotation()));
  }
  for (BodyRecord* b : moved) {
    for (ColliderRecord* r : b->triggers) {
      r->object->setWorldTransform(ShapePoseOf(r));
      world_->updateSingleAabb(r->object.get());
      r->stamp = r->transform->changeStamp();
    }
  }
  for (BodyRecord* b : moved) RecordStamps(b);
}

}  // namespace engine
