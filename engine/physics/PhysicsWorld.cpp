#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Bodies slower than this (m/s, rad/s) for a second fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr float kSleepTime = 1.0f;
constexpr float kContactThreshold = 0.1f;
constexpr int kOptimizeBatch = 64;

const PhysicMaterial& MaterialOf(const ColliderRecord* r) {
  static const PhysicMaterial kDefault;
  if (r && r->collider && r->collider->sharedMaterial) return *r->collider->sharedMaterial;
  return kDefault;
}

// Friction and bounce of a new contact from the two colliders' materials.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
  const ColliderRecord* r0 = PhysicsWorld::RecordOfShape(w0->getCollisionShape());
  const ColliderRecord* r1 = PhysicsWorld::RecordOfShape(w1->getCollisionShape());
  const PhysicMaterial& m0 = MaterialOf(r0);
  const PhysicMaterial& m1 = MaterialOf(r1);
  cp.m_combinedFriction =
      PhysicMaterial::Combine(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine);
  cp.m_combinedRestitution =
      PhysicMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
  return true;
}

// Bullet's solver takes a contact's gap off its bounce (the gap lets the body
// reach the surface this step). For a bouncy contact that will close within
// the step, that eats the bounce; such contacts bounce from where they are.
class World final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void solveConstraints(btContactSolverInfo& info) override {
    btDispatcher* d = getDispatcher();
    float dt = info.m_timeStep;
    for (int i = 0; i < d->getNumManifolds(); ++i) {
      btPersistentManifold* m = d->getManifoldByIndexInternal(i);
      const btRigidBody* a = btRigidBody::upcast(m->getBody0());
      const btRigidBody* b = btRigidBody::upcast(m->getBody1());
      for (int k = 0; k < m->getNumContacts(); ++k) {
        btManifoldPoint& pt = m->getContactPoint(k);
        if (pt.m_combinedRestitution <= 0 || pt.getDistance() <= 0) continue;
        btVector3 va(0, 0, 0), vb(0, 0, 0);
        if (a) va = a->getVelocityInLocalPoint(pt.getPositionWorldOnA() - a->getCenterOfMassPosition()) +
                    a->getGravity() * dt;
        if (b) vb = b->getVelocityInLocalPoint(pt.getPositionWorldOnB() - b->getCenterOfMassPosition()) +
                    b->getGravity() * dt;
        float closing = -(va - vb).dot(pt.m_normalWorldOnB);
        if (closing * dt >= pt.getDistance()) pt.setDistance(0);
      }
    }
    btDiscreteDynamicsWorld::solveConstraints(info);
  }
};

class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld* w) : world_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return world_->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const PhysicsWorld* world_;
};

// Equal within float noise (0.1 mm, about 0.01 degree): poses recomputed
// hundreds of metres from the origin never match to the bit.
bool SameTransform(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
  // The turn between them, by the vector part of the difference (a dot
  // product of near-equal quaternions rounds to 1 in float).
  btQuaternion d = a.getRotation().inverse() * b.getRotation();
  return d.x() * d.x() + d.y() * d.y() + d.z() * d.z() <= 1e-8f;
}

bool SameScale(const Vector3& a, const Vector3& b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

int Depth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}

template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

std::pair<const Collider*, const Collider*> Key(const Collider* a, const Collider* b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

// ---- setup

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components may outlive static destruction.
  static PhysicsWorld* w = [] {
    auto* p = new PhysicsWorld();
    Engine::Get().AddSystem(p);
    return p;
  }();
  return *w;
}

PhysicsWorld::PhysicsWorld() {
  rows_.fill(~0u);
  CreateWorld();
}

void PhysicsWorld::CreateWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  // Contacts are kept from 10 cm out, whatever the shapes' size: the solver
  // lets a body close the gap but no more, so a falling body stops at the
  // surface instead of a step's travel inside it.
  dispatcher_->setDispatcherFlags(dispatcher_->getDispatcherFlags() &
                                  ~btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
  gContactBreakingThreshold = kContactThreshold;
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<World>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity));
  // Twice Bullet's default: ragdoll chains hit their limits hard when they
  // fall; fewer passes let them overshoot by ten degrees and more.
  world_->getSolverInfo().m_numIterations = 20;
  // Static colliders are refreshed by hand when their Transform moves; the
  // town has thousands of them.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<PairFilter>(this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  emptyShape_ = std::make_unique<btEmptyShape>();
  gContactAddedCallback = &OnContactAdded;
  gDeactivationTime = kSleepTime;
}

void PhysicsWorld::DestroyWorld() {
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
  filter_.reset();
}

void PhysicsWorld::OnReset() {
  // Every component unregistered while its object was destroyed; clear what
  // may be left and start from a fresh Bullet world.
  for (auto& j : joints_) {
    RemoveConstraint(j.get());
    if (j->joint) j->joint->record_ = nullptr;
  }
  joints_.clear();
  for (auto& c : colliders_) {
    Unplace(c.get());
    if (c->collider) c->collider->record_ = nullptr;
  }
  colliders_.clear();
  for (auto& b : bodies_) {
    RemoveBodyFromWorld(b.get());
    if (b->rb) b->rb->record_ = nullptr;
  }
  bodies_.clear();
  pendingColliders_.clear();
  pendingBodies_.clear();
  movingColliders_.clear();
  pairs_.clear();
  pairIndex_.clear();
  ignored_.clear();
  jointsDirty_ = refreshAll_ = false;
  addedSinceOptimize_ = stepsSinceAdd_ = 0;
  watch_.clear();
  watchDirty_ = true;
  statics_.Clear();
  movers_.Clear();
  moversDirty_ = true;
  DestroyWorld();
  CreateWorld();
}

// ---- settings

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity = g;
  world_->setGravity(ToBt(g));
  for (auto& b : bodies_) {
    if (b->body) ApplySettings(b.get());
  }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::LogError("Physics.IgnoreLayerCollision: layer numbers must be 0 to 31 (got " + std::to_string(a) +
                    ", " + std::to_string(b) + ").");
    return;
  }
  uint32_t before = rows_[a];
  if (collide) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
  if (rows_[a] != before) refreshAll_ = true;
}

void PhysicsWorld::SetIgnore(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) return;
  auto k = Key(a, b);
  bool changed = ignore ? ignored_.insert(k).second : ignored_.erase(k) > 0;
  if (!changed) return;
  // Re-filter the pair: both objects get new broadphase proxies.
  for (Collider* c : {a, b}) {
    ColliderRecord* r = c->record_;
    if (!r) continue;
    if (r->object) {
      RefreshFilters(r->object.get());
    } else if (r->body && r->body->inWorld) {
      RefreshFilters(r->body->body.get());
    }
  }
}

bool PhysicsWorld::Ignored(const Collider* a, const Collider* b) const {
  return !ignored_.empty() && ignored_.count(Key(a, b)) > 0;
}

void PhysicsWorld::Forget(Collider* c) {
  if (ignored_.empty()) return;
  std::erase_if(ignored_, [c](const auto& k) { return k.first == c || k.second == c; });
}

void PhysicsWorld::RefreshFilters(btCollisionObject* obj) {
  if (obj && obj->getBroadphaseHandle()) world_->refreshBroadphaseProxy(obj);
}

// ---- lookup

ColliderRecord* PhysicsWorld::RecordOfShape(const btCollisionShape* shape) {
  return shape ? static_cast<ColliderRecord*>(shape->getUserPointer()) : nullptr;
}

ColliderRecord* PhysicsWorld::RecordOf(const btCollisionObject* obj, int childIndex) {
  if (!obj) return nullptr;
  if (obj->getUserIndex() == kObjectCollider) return static_cast<ColliderRecord*>(obj->getUserPointer());
  if (obj->getUserIndex() != kObjectBody) return nullptr;
  auto* b = static_cast<BodyRecord*>(obj->getUserPointer());
  if (!b || b->children.empty() || !b->compound) return nullptr;
  if (childIndex >= 0 && childIndex < b->compound->getNumChildShapes())
    return RecordOfShape(b->compound->getChildShape(childIndex));
  return b->children.size() == 1 ? b->children.front() : nullptr;
}

bool PhysicsWorld::QueryAccepts(const ColliderRecord* r, int layerMask, bool hitTriggers) const {
  if (!r) return false;
  if (r->kind == ColliderRecord::Kind::Trigger && !hitTriggers) return false;
  return (layerMask >> (r->layer & 31)) & 1;
}

bool PhysicsWorld::QueryAccepts(const btCollisionObject* obj, int layerMask, bool hitTriggers) const {
  if (!obj) return false;
  if (obj->getUserIndex() == kObjectCollider)
    return QueryAccepts(static_cast<const ColliderRecord*>(obj->getUserPointer()), layerMask, hitTriggers);
  if (obj->getUserIndex() == kObjectBody) {
    auto* b = static_cast<const BodyRecord*>(obj->getUserPointer());
    return !b->children.empty() && (b->layerBits & static_cast<uint32_t>(layerMask)) != 0;
  }
  return false;
}

// The usual engine rules: parts of one body never touch; a pair needs a
// Rigidbody on at least one side, so two static colliders never report, not
// even as trigger and collider (a kinematic body will do for triggers); solid
// contacts need a dynamic body; and the layer matrix and ignore pairs must
// allow it.
bool PhysicsWorld::ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
  struct Side {
    const ColliderRecord* collider = nullptr;
    const BodyRecord* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
  };
  auto side = [](const btCollisionObject* o, Side& s) {
    if (o->getUserIndex() == kObjectCollider) {
      s.collider = static_cast<const ColliderRecord*>(o->getUserPointer());
      s.body = s.collider->body;
      s.trigger = s.collider->kind == ColliderRecord::Kind::Trigger;
      return true;
    }
    if (o->getUserIndex() == kObjectBody) {
      s.body = static_cast<const BodyRecord*>(o->getUserPointer());
      s.dynamic = !o->isStaticOrKinematicObject();
      return !s.body->children.empty();
    }
    return false;
  };
  Side a, b;
  if (!side(o0, a) || !side(o1, b)) return false;
  if (!a.body && !b.body) return false;
  if (a.body && a.body == b.body) return false;
  if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;

  auto each = [](const Side& s, auto&& fn) {
    if (s.collider) return fn(s.collider);
    for (const ColliderRecord* c : s.body->children)
      if (fn(c)) return true;
    return false;
  };
  return each(a, [&](const ColliderRecord* ca) {
    return each(b, [&](const ColliderRecord* cb) {
      return LayersCollide(ca->layer, cb->layer) && !Ignored(ca->collider, cb->collider);
    });
  });
}

// ---- registration

void PhysicsWorld::Register(Collider* c) {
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
  watchDirty_ = moversDirty_ = true;
  bool touching = r->pairCount > 0;
  Unplace(r);
  if (r->pending) EraseValue(pendingColliders_, r);
  if (r->moving) EraseValue(movingColliders_, r);
  c->record_ = nullptr;
  size_t i = r->index;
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
  if (b->body) {
    rb->velocity_ = ToEngine(b->body->getLinearVelocity());
    rb->angularVelocity_ = ToEngine(b->body->getAngularVelocity());
  }
  for (JointRecord* j : std::vector<JointRecord*>(b->joints)) RemoveConstraint(j);
  jointsDirty_ = true;
  std::vector<ColliderRecord*> moved = b->children;
  moved.insert(moved.end(), b->triggers.begin(), b->triggers.end());
  moved.insert(moved.end(), b->wheels.begin(), b->wheels.end());
  for (ColliderRecord* r : moved) {
    Unplace(r);
    QueueCollider(r);
  }
  RemoveBodyFromWorld(b);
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
  if (!b || !b->body) return;
  ApplyMassProps(b);
}

void PhysicsWorld::MoveCenter(Rigidbody* rb) {
  BodyRecord* b = rb->record_;
  if (!b || !b->body || b->compoundDirty) return;  // a pending rebuild reads it
  btVector3 want = rb->customCenterOfMass_ ? ToBt(rb->centerOfMass_) : b->autoCenter;
  if ((want - b->offset.getOrigin()).length2() < 1e-12f) return;
  if (!b->children.empty() && b->body->getCollisionShape() != b->compound.get()) {
    // Its one shape stood on the old centre: the rebuild moves it into the compound.
    b->compoundDirty = true;
    QueueBody(b);
    return;
  }
  btVector3 oldCenter = b->body->getCenterOfMassPosition();
  b->offset.setOrigin(want);
  btTransform inv = b->offset.inverse();
  for (int i = 0; i < b->compound->getNumChildShapes() && i < static_cast<int>(b->children.size()); ++i)
    b->compound->updateChildTransform(i, inv * b->children[static_cast<size_t>(i)]->relative, false);
  b->compound->recalculateLocalAabb();
  btTransform pose = BodyPose(b) * b->offset;
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  btVector3 shift = pose.getOrigin() - oldCenter;
  b->body->setLinearVelocity(b->body->getLinearVelocity() + b->body->getAngularVelocity().cross(shift));
  if (b->inWorld) world_->updateSingleAabb(b->body.get());
  moversDirty_ = true;
  ++b->frameVersion;
  jointsDirty_ = true;
}

void PhysicsWorld::QueueCollider(ColliderRecord* r) {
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
  for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true))
    if (c->record_) QueueCollider(c->record_);
}

BodyRecord* PhysicsWorld::ResolveBody(const Collider* c) const {
  for (const Transform* t = c->transform(); t; t = t->parent()) {
    for (auto& comp : t->gameObject()->components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->record_) return rb->record_;
    }
  }
  return nullptr;
}

// ---- placement

btTransform PhysicsWorld::ShapePoseOf(const ColliderRecord* r) const {
  const Transform* t = r->transform;
  Collider::ShapeFrame f = r->collider->Frame(r->scale);
  Quaternion rot = t->rotation();
  return ToBt(t->position() + rot * f.offset, rot * f.rotation);
}

btTransform PhysicsWorld::BodyPose(const BodyRecord* b) {
  const Transform* t = b->transform;
  return ToBt(t->position(), t->rotation());
}

void PhysicsWorld::CreateShape(ColliderRecord* r) {
  r->shape.reset(r->collider->CreateShape(r->scale));
  if (r->shape) r->shape->setUserPointer(r);
}

void PhysicsWorld::Place(ColliderRecord* r) {
  watchDirty_ = true;
  moversDirty_ = true;
  Collider* c = r->collider;
  BodyRecord* b = ResolveBody(c);
  using Kind = ColliderRecord::Kind;
  Kind want = r->wheel ? Kind::Wheel : c->isTrigger() ? Kind::Trigger : b ? Kind::Child : Kind::Static;
  if (!r->rebuild && r->kind == want && r->body == b) return;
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
  if (!r->shape) {
    r->kind = Kind::Unplaced;
    r->body = nullptr;
    return;
  }
  if (want == Kind::Child) {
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
  int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (want == Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  // Solid statics sleep like Bullet's own static bodies, so resting bodies on
  // them are left alone; triggers stay awake to keep reporting.
  if (want == Kind::Static) o->setActivationState(ISLAND_SLEEPING);
  world_->addCollisionObject(o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  if (want == Kind::Trigger && b) b->triggers.push_back(r);
  if (!b) statics_.Add(r);
  ++addedSinceOptimize_;
  stepsSinceAdd_ = 0;
}

void PhysicsWorld::Unplace(ColliderRecord* r) {
  watchDirty_ = true;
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
        if (b->compound && r->shape) {
          if (b->inWorld && b->body->getBroadphaseHandle())
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(b->body->getBroadphaseHandle(),
                                                                         dispatcher_.get());
          b->compound->removeChildShape(r->shape.get());
        }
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
  uint32_t bits = 0;
  for (const ColliderRecord* c : b->children) bits |= 1u << (c->layer & 31);
  return bits ? bits : 1u << (b->rb->gameObject()->layer() & 31);
}

void PhysicsWorld::ProcessPending() {
  for (int guard = 0; guard < 8 && (!pendingColliders_.empty() || !pendingBodies_.empty()); ++guard) {
    // Colliders first, so bodies are built with all their children.
    std::vector<ColliderRecord*> cols;
    cols.swap(pendingColliders_);
    for (ColliderRecord* r : cols) {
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
  if (readd && b->inWorld) RemoveBodyFromWorld(b);
  ApplyMassProps(b);
  ApplyMode(b);
  // The Transform is the truth: place the body where it is now.
  btTransform pose = BodyPose(b) * b->offset;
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
  if (rb->isKinematic_) {
    body->setMassProps(0, btVector3(0, 0, 0));
  } else {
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
    if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
    if (!b->rb->sleepRequested_) body->activate(true);
  }
  ApplySettings(b);
}

void PhysicsWorld::ApplySettings(BodyRecord* b) {
  Rigidbody* rb = b->rb;
  btRigidBody* body = b->body.get();
  if (rb->useGravity_) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(ToBt(gravity));
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  auto free = [rb](RigidbodyConstraints f) { return HasFlag(rb->constraints_, f) ? 0.0f : 1.0f; };
  using RC = RigidbodyConstraints;
  body->setLinearFactor(btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)));
  body->setAngularFactor(btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)));
}

void PhysicsWorld::Teleport(BodyRecord* b, const Vector3& p, const Quaternion& q) {
  Transform* t = b->transform;
  t->SetPositionAndRotation(p, q);
  if (!b->body || !b->inWorld) return;
  btTransform pose = BodyPose(b) * b->offset;
  b->body->setWorldTransform(pose);
  if (!b->body->isKinematicObject()) {
    b->body->setInterpolationWorldTransform(pose);
    b->body->activate(true);
  }
  world_->updateSingleAabb(b->body.get());
  moversDirty_ = true;
  RecordStamps(b);
}

void PhysicsWorld::RecordStamps(BodyRecord* b) {
  b->stamp = b->transform->changeStamp();
  for (ColliderRecord* r : b->children) r->stamp = r->transform->changeStamp();
}

// ---- transform sync

void PhysicsWorld::RebuildWatch() {
  watch_.clear();
  for (auto& b : bodies_) {
    if (!b->inWorld) continue;
    watch_.push_back({b->transform, &b->stamp, nullptr, b.get()});
    for (ColliderRecord* r : b->children)
      if (r->transform != b->transform) watch_.push_back({r->transform, &r->stamp, r, nullptr});
    for (ColliderRecord* r : b->triggers) watch_.push_back({r->transform, &r->stamp, r, nullptr});
  }
  for (ColliderRecord* r : movingColliders_) watch_.push_back({r->transform, &r->stamp, r, nullptr});
  watchDirty_ = false;
}

void PhysicsWorld::Sync(bool full) {
  ProcessPending();
  if (full) {
    for (auto& b : bodies_)
      if (b->inWorld) SyncBody(b.get(), true);
    for (auto& r : colliders_) {
      if (r->kind == ColliderRecord::Kind::Static || (r->kind == ColliderRecord::Kind::Trigger && !r->body))
        SyncLoose(r.get());
    }
  } else {
    if (watchDirty_) RebuildWatch();
    // Handlers only queue changes; nothing the list points at goes away here.
    for (const Watch& w : watch_) {
      if (w.t->changeStamp() == *w.stamp) continue;
      if (w.body) {
        SyncBody(w.body, false);
      } else if (w.rec->kind == ColliderRecord::Kind::Child) {
        SyncChild(w.rec);
      } else {
        SyncLoose(w.rec);
      }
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
    world_->updateSingleAabb(body);
    b->stamp = stamp;
    moversDirty_ = true;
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
    if (full && r->go->layer() != r->layer) {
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
  Collider* c = r->collider;
  Transform* t = r->transform;
  r->stamp = t->changeStamp();
  BodyRecord* b = r->body;
  if (ResolveBody(c) != b || !SameScale(t->lossyScale(), r->scale)) {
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
    if (b->inWorld) world_->updateSingleAabb(b->body.get());
    moversDirty_ = true;
  }
}

void PhysicsWorld::SyncLoose(ColliderRecord* r) {
  Collider* c = r->collider;
  Transform* t = r->transform;
  uint64_t stamp = t->changeStamp();
  int layer = r->go->layer();
  if (stamp == r->stamp && layer == r->layer) return;
  if (layer != r->layer) {
    r->layer = layer;
    RefreshFilters(r->object.get());
  }
  if (stamp == r->stamp) return;
  r->stamp = stamp;
  if (ResolveBody(c) != r->body || !SameScale(t->lossyScale(), r->scale)) {
    r->rebuild = true;
    QueueCollider(r);
    return;
  }
  r->object->setWorldTransform(ShapePoseOf(r));
  world_->updateSingleAabb(r->object.get());
  moversDirty_ = true;
  if (!r->body && !r->moving) {
    // Seen moving: from now on it is checked before each query.
    statics_.Remove(r);
    r->moving = true;
    movingColliders_.push_back(r);
    watchDirty_ = true;
  }
}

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
  moversDirty_ = true;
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
      b->preLinear = body->getLinearVelocity();
      b->preAngular = body->getAngularVelocity();
      b->preCenter = body->getCenterOfMassPosition();
      rb->force_ = rb->torque_ = Vector3::zero();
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

// ---- wheels

void PhysicsWorld::SimulateWheels(float dt) {
  for (auto& bp : bodies_) {
    BodyRecord* b = bp.get();
    if (b->wheels.empty() || !b->inWorld || b->body->isKinematicObject()) continue;
    bool driven = false;
    for (ColliderRecord* r : b->wheels)
      if (r->wheel->motorTorque != 0 || std::fabs(r->wheel->angularVelocity_) > 0.01f) driven = true;
    if (!b->body->isActive()) {
      if (!driven) continue;
      b->body->activate(true);
    }
    int grounded = 0;
    for (ColliderRecord* r : b->wheels) {
      if (!r->wheel->gameObject()->activeInHierarchy()) continue;
      if (r->wheel->Suspend(*this, b, dt)) ++grounded;
    }
    for (ColliderRecord* r : b->wheels) {
      if (!r->wheel->gameObject()->activeInHierarchy()) continue;
      r->wheel->Drive(b, dt, std::max(grounded, 1));
    }
    if (b->depth < 0) b->depth = Depth(b->transform);
  }
}

btTransform PhysicsWorld::ShapeWorld(const ColliderRecord* r) const {
  if (r->object) return r->object->getWorldTransform();
  const BodyRecord* b = r->body;
  if (!b || !b->body) return ShapePoseOf(r);
  if (b->body->getCollisionShape() == r->shape.get()) return b->body->getWorldTransform();
  return b->body->getWorldTransform() * b->offset.inverse() * r->relative;
}

void PhysicsWorld::RefreshMovers() {
  std::vector<BoxTree<const btCollisionObject*>::Item> items;
  auto add = [&items](const btCollisionObject* o) {
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    if (!p) return;
    BoxTree<const btCollisionObject*>::Item m{o, {}, {}};
    for (int i = 0; i < 3; ++i) {
      m.mn[i] = p->m_aabbMin[i];
      m.mx[i] = p->m_aabbMax[i];
    }
    items.push_back(m);
  };
  for (auto& b : bodies_) {
    if (!b->inWorld) continue;
    if (!b->children.empty()) add(b->body.get());
    for (ColliderRecord* r : b->triggers) add(r->object.get());
  }
  for (ColliderRecord* r : movingColliders_)
    if (r->object) add(r->object.get());
  movers_.Build(std::move(items));
  moversDirty_ = false;
}

void PhysicsWorld::CastRay(const btVector3& from, const btVector3& dir, float length, const RayFilter& filter,
                           bool all, std::vector<RayHitRecord>& out) {
  btVector3 inv;
  for (int i = 0; i < 3; ++i) inv[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1.0f / dir[i];
  float maxT = length;
  auto test = [&](const ColliderRecord* r) {
    if (!r || !r->shape || !filter.Accept(r)) return;
    btTransform pose = ShapeWorld(r);
    btTransform toLocal = pose.inverse();
    float t;
    Vector3 n;
    if (!r->collider->RaycastLocal(ToEngine(toLocal * from), ToEngine(toLocal.getBasis() * dir), maxT, r->scale, t, n))
      return;
    RayHitRecord h{r, t, from + dir * t, (pose.getBasis() * ToBt(n)).normalized()};
    if (all) {
      out.push_back(h);
    } else {
      out.assign(1, h);
      maxT = t;  // nothing further matters now
    }
  };
  statics_.Refresh();
  statics_.Ray(from, inv, maxT, [&](ColliderRecord* r) {
    if (filter.Object(r->object.get())) test(r);
  });
  if (moversDirty_) RefreshMovers();
  movers_.Ray(from, inv, maxT, [&](const BoxTree<const btCollisionObject*>::Item& m) {
    if (!filter.Object(m.value)) return;
    if (m.value->getUserIndex() == kObjectCollider) {
      test(static_cast<const ColliderRecord*>(m.value->getUserPointer()));
    } else {
      for (const ColliderRecord* r : static_cast<const BodyRecord*>(m.value->getUserPointer())->children) test(r);
    }
  });
  if (all)
    std::sort(out.begin(), out.end(), [](const RayHitRecord& a, const RayHitRecord& b) { return a.distance < b.distance; });
}

bool PhysicsWorld::WheelRay(const BodyRecord* self, int layer, const btVector3& from, const btVector3& to,
                            RaycastHit& hit, btRigidBody*& groundBody) {
  // Solid colliders the wheel's layer collides with, not of its own body.
  struct Filter final : RayFilter {
    const PhysicsWorld* w;
    const BodyRecord* self;
    int layer;
    bool Object(const btCollisionObject* o) const override {
      if (o == self->body.get()) return false;
      if (o->getUserIndex() == kObjectCollider)
        return static_cast<const ColliderRecord*>(o->getUserPointer())->kind == ColliderRecord::Kind::Static;
      return o->getUserIndex() == kObjectBody;
    }
    bool Accept(const ColliderRecord* r) const override { return w->LayersCollide(layer, r->layer); }
  };
  Filter f;
  f.w = this;
  f.self = self;
  f.layer = layer;
  btVector3 d = to - from;
  float len = d.length();
  if (len <= 0) return false;
  std::vector<RayHitRecord> hits;
  CastRay(from, d / len, len, f, false, hits);
  if (hits.empty()) return false;
  const RayHitRecord& h = hits.front();
  hit.collider = h.rec->collider;
  hit.rigidbody = h.rec->body ? h.rec->body->rb : nullptr;
  hit.point = ToEngine(h.point);
  hit.normal = ToEngine(h.normal);
  hit.distance = h.distance;
  groundBody = h.rec->body && !h.rec->body->body->isStaticOrKinematicObject() ? h.rec->body->body.get() : nullptr;
  return true;
}

// ---- joints

void PhysicsWorld::Register(Joint* j) {
  if (j->record_) return;
  auto rec = std::make_unique<JointRecord>();
  rec->joint = j;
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
  if (i + 1 != joints_.size()) {
    std::swap(joints_[i], joints_.back());
    joints_[i]->index = i;
  }
  joints_.pop_back();
}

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
    BodyRecord* a = own ? own->record_ : nullptr;
    JointSettings s = ReadSettings(joint);
    BodyRecord* b = s.connected ? s.connected->record_ : nullptr;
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
  j->frameA = bodyA.getWorldTransform().inverse() * world;
  j->frameB = poseB.inverse() * world;

  if (dynamic_cast<CharacterJoint*>(joint)) {
    constexpr float kDeg = SIMD_PI / 180.0f;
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
  world_->addConstraint(j->constraint.get(), !s.enableCollision);
  j->versionA = j->a->frameVersion;
  j->versionB = j->b ? j->b->frameVersion : 0;
  j->a->joints.push_back(j);
  if (j->b) j->b->joints.push_back(j);
  bodyA.activate(true);
}

void PhysicsWorld::ProjectJoints() {
  for (auto& jp : joints_) {
    JointRecord* j = jp.get();
    auto* cj = dynamic_cast<CharacterJoint*>(j->joint);
    if (!j->constraint || !cj || !cj->enableProjection || j->a->body->isStaticOrKinematicObject()) continue;
    btRigidBody* a = j->a->body.get();
    btVector3 onA = a->getWorldTransform() * j->frameA.getOrigin();
    btVector3 onB = j->b ? j->b->body->getWorldTransform() * j->frameB.getOrigin() : j->frameB.getOrigin();
    btVector3 d = onB - onA;
    if (d.length() <= std::max(cj->projectionDistance, 0.0f)) continue;
    btTransform pose = a->getWorldTransform();
    pose.setOrigin(pose.getOrigin() + d);
    a->setWorldTransform(pose);
    a->setInterpolationWorldTransform(pose);
    if (j->a->depth < 0) j->a->depth = Depth(j->a->rb->transform());
  }
}

// ---- events

void PhysicsWorld::ReindexPairs() {
  pairIndex_.clear();
  for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_[Key(pairs_[i].a, pairs_[i].b)] = i;
}

void PhysicsWorld::CollectTouches(std::vector<TouchingPair>& out) {
  std::unordered_map<std::pair<const Collider*, const Collider*>, size_t, PairHash> index;
  auto touch = [&](ColliderRecord* r0, ColliderRecord* r1, bool trigger) -> TouchingPair& {
    auto key = Key(r0->collider, r1->collider);
    auto [it, added] = index.try_emplace(key, out.size());
    if (added) {
      TouchingPair t;
      t.a = const_cast<Collider*>(key.first);
      t.b = const_cast<Collider*>(key.second);
      t.trigger = trigger;
      out.push_back(std::move(t));
    }
    return out[it->second];
  };
  auto isTrigger = [](const btCollisionObject* o) {
    return o->getUserIndex() == kObjectCollider &&
           static_cast<const ColliderRecord*>(o->getUserPointer())->kind == ColliderRecord::Kind::Trigger;
  };

  // Solid contacts from the step's manifolds. A point the solver pushed on
  // touches wherever it ended up; others must be within a millimetre.
  constexpr float kTouchGap = 1e-3f;
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0 || isTrigger(m->getBody0()) || isTrigger(m->getBody1())) continue;
    // Points were found before the bodies moved; measure them where they are now.
    m->refreshContactPoints(m->getBody0()->getWorldTransform(), m->getBody1()->getWorldTransform());
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kTouchGap && pt.getAppliedImpulse() <= 0.0f) continue;
      ColliderRecord* r0 = RecordOf(m->getBody0(), pt.m_index0);
      ColliderRecord* r1 = RecordOf(m->getBody1(), pt.m_index1);
      if (!r0 || !r1 || r0 == r1) continue;
      TouchingPair& t = touch(r0, r1, false);
      TouchingPoint c;
      c.point = 0.5f * (pt.getPositionWorldOnA() + pt.getPositionWorldOnB());
      // Bullet's normal points from body 1 to body 0.
      c.normal = r0->collider == t.a ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
      c.separation = pt.getDistance();
      c.impulse = pt.getAppliedImpulse();
      t.contacts.push_back(c);
    }
  }

  // Triggers: an exact overlap test of each broadphase pair at the bodies'
  // new poses (manifold points lag a step and keep stale points).
  struct Overlaps final : btCollisionWorld::ContactResultCallback {
    std::vector<std::pair<ColliderRecord*, ColliderRecord*>> found;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      if (cp.getDistance() > 0) return 0;
      ColliderRecord* r0 = RecordOfShape(w0->getCollisionShape());
      ColliderRecord* r1 = RecordOfShape(w1->getCollisionShape());
      if (!r0) r0 = RecordOf(w0->getCollisionObject(), i0);
      if (!r1) r1 = RecordOf(w1->getCollisionObject(), i1);
      if (r0 && r1 && r0 != r1) found.emplace_back(r0, r1);
      return 0;
    }
  };
  btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
  std::vector<std::pair<btCollisionObject*, btCollisionObject*>> triggerPairs;
  for (int i = 0; i < pairs.size(); ++i) {
    auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (isTrigger(o0) || isTrigger(o1)) triggerPairs.emplace_back(o0, o1);
  }
  for (auto& [o0, o1] : triggerPairs) {
    Overlaps cb;
    world_->contactPairTest(o0, o1, cb);
    for (auto& [r0, r1] : cb.found) touch(r0, r1, true);
  }
}

void PhysicsWorld::DispatchEvents() {
  std::vector<TouchingPair> touches;
  CollectTouches(touches);

  struct Event {
    EventKind kind;
    PairState pair;
    size_t touch;
  };
  std::vector<Event> events;
  std::vector<PairState> next;
  next.reserve(touches.size());
  std::unordered_map<std::pair<const Collider*, const Collider*>, bool, PairHash> now;
  for (auto& t : touches) now[Key(t.a, t.b)] = t.trigger;
  for (auto& p : pairs_) {
    auto it = now.find(Key(p.a, p.b));
    if (it == now.end() || it->second != p.trigger) events.push_back({EventKind::Exit, p, 0});
  }
  for (size_t i = 0; i < touches.size(); ++i) {
    const TouchingPair& t = touches[i];
    auto it = pairIndex_.find(Key(t.a, t.b));
    bool was = it != pairIndex_.end() && pairs_[it->second].trigger == t.trigger;
    PairState p{t.a, t.b, Handle<Collider>(t.a), Handle<Collider>(t.b), t.trigger};
    events.push_back({was ? EventKind::Stay : EventKind::Enter, p, i});
    next.push_back(p);
  }
  for (auto& p : pairs_) {
    if (p.a->record_) --p.a->record_->pairCount;
    if (p.b->record_) --p.b->record_->pairCount;
  }
  pairs_.swap(next);
  for (auto& p : pairs_) {
    ++p.a->record_->pairCount;
    ++p.b->record_->pairCount;
  }
  ReindexPairs();

  for (const Event& e : events) {
    if (!e.pair.ha || !e.pair.hb) continue;
    // A callback may have removed the pair already (disable, destroy).
    if (e.kind != EventKind::Exit && !pairIndex_.count(Key(e.pair.a, e.pair.b))) continue;
    Deliver(e.pair, e.kind, e.kind == EventKind::Exit ? nullptr : &touches[e.touch]);
  }
}

void PhysicsWorld::DropPairsOf(Collider* c, bool deliver) {
  std::vector<PairState> gone;
  std::vector<PairState> keep;
  for (auto& p : pairs_) {
    if (p.a == c || p.b == c) {
      gone.push_back(p);
      Collider* other = p.a == c ? p.b : p.a;
      if (other->record_) --other->record_->pairCount;
    } else {
      keep.push_back(p);
    }
  }
  if (gone.empty()) return;
  pairs_.swap(keep);
  ReindexPairs();
  if (!deliver) return;
  for (auto& p : gone)
    if (p.ha && p.hb) Deliver(p, EventKind::Exit, nullptr);
}

void PhysicsWorld::Deliver(const PairState& p, EventKind kind, const TouchingPair* touch) {
  auto bodyOf = [](Collider* c) -> Rigidbody* {
    ColliderRecord* r = c->record_;
    if (r && r->body) return r->body->rb;
    return r ? nullptr : c->attachedRigidbody();
  };
  // The objects that hear about one side: the collider's, and its body's.
  struct Side {
    Handle<GameObject> objects[2];
  };
  auto targets = [&](Collider* c) {
    Side s;
    s.objects[0] = c->gameObject();
    if (Rigidbody* rb = bodyOf(c); rb && rb->gameObject() != c->gameObject()) s.objects[1] = rb->gameObject();
    return s;
  };
  // Handles throughout: any callback may destroy or deactivate anything.
  auto send = [](const Side& side, auto&& call) {
    for (const Handle<GameObject>& h : side.objects) {
      GameObject* go = h.get();
      if (!go || !go->activeInHierarchy() || go->isDestroying()) continue;
      Handle<Component> comps[16];
      std::vector<Handle<Component>> more;
      size_t n = 0;
      for (auto& comp : go->components()) {
        if (comp.get() == go->transform()) continue;
        if (n < 16) {
          comps[n++] = comp.get();
        } else {
          more.emplace_back(comp.get());
        }
      }
      auto one = [&](const Handle<Component>& hc) {
        Component* comp = hc.get();
        GameObject* owner = h.get();
        if (comp && owner && owner->activeInHierarchy() && !owner->isDestroying()) call(comp);
      };
      for (size_t i = 0; i < n; ++i) one(comps[i]);
      for (auto& hc : more) one(hc);
    }
  };

  Side sideA = targets(p.a);
  Side sideB = targets(p.b);
  Handle<Collider> ha = p.ha, hb = p.hb;

  if (p.trigger) {
    auto fire = [kind](Component* comp, Collider* other) {
      switch (kind) {
        case EventKind::Enter: comp->OnTriggerEnter(other); break;
        case EventKind::Stay: comp->OnTriggerStay(other); break;
        case EventKind::Exit: comp->OnTriggerExit(other); break;
      }
    };
    send(sideA, [&](Component* comp) {
      if (Collider* other = hb.get()) fire(comp, other);
    });
    send(sideB, [&](Component* comp) {
      if (Collider* other = ha.get()) fire(comp, other);
    });
    return;
  }

  // Collision as seen from `self`, about `other`; `sign` flips the normals.
  auto make = [&](Collider* self, Collider* other, float sign) {
    Collision col;
    col.collider = other;
    col.rigidbody = bodyOf(other);
    if (!touch) return col;
    btVector3 sum(0, 0, 0), centre(0, 0, 0);
    for (const TouchingPoint& tc : touch->contacts) {
      ContactPoint cp;
      cp.point = ToEngine(tc.point);
      cp.normal = ToEngine(tc.normal * sign);
      cp.thisCollider = self;
      cp.otherCollider = other;
      cp.separation = tc.separation;
      cp.impulse = tc.impulse;
      col.contacts.push_back(cp);
      sum += tc.normal * sign * tc.impulse;
      centre += tc.point;
    }
    col.impulse = ToEngine(sum);
    if (!touch->contacts.empty()) {
      centre /= static_cast<btScalar>(touch->contacts.size());
      auto velocity = [&](Collider* c) {
        ColliderRecord* r = c->record_;
        if (!r || !r->body) return btVector3(0, 0, 0);
        const BodyRecord* b = r->body;
        return b->preLinear + b->preAngular.cross(centre - b->preCenter);
      };
      col.relativeVelocity = ToEngine(velocity(other) - velocity(self));
    }
    return col;
  };
  auto fire = [kind](Component* comp, const Collision& c) {
    switch (kind) {
      case EventKind::Enter: comp->OnCollisionEnter(c); break;
      case EventKind::Stay: comp->OnCollisionStay(c); break;
      case EventKind::Exit: comp->OnCollisionExit(c); break;
    }
  };
  if (Collider* a = ha.get(); a && hb) {
    Collision forA = make(a, hb.get(), 1.0f);
    send(sideA, [&](Component* comp) {
      if (ha && hb) fire(comp, forA);
    });
  }
  if (Collider* b = hb.get(); b && ha) {
    Collision forB = make(b, ha.get(), -1.0f);
    send(sideB, [&](Component* comp) {
      if (ha && hb) fire(comp, forB);
    });
  }
}

}  // namespace engine
