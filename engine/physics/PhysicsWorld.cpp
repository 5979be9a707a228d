#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorldInternal.h"

namespace engine {

using namespace physics_internal;

namespace {

// Bodies below their sleep speeds (PhysicsWorldBodies.cpp) this long (s) fall asleep.
constexpr float kSleepTime = 1.0f;
constexpr float kContactThreshold = 0.1f;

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

// Bullet's island pass walks every collision object twice a step, the town's
// thousands of statics too, though they never join an island. This one walks
// the bodies that can move, in the world's object order, so that the islands
// and their order come out as Bullet's own; statics get the tags Bullet would
// give them once, when they are added (World::addCollisionObject).
class Islands final : public btSimulationIslandManager {
 public:
  explicit Islands(const btAlignedObjectArray<btRigidBody*>& bodies) : bodies_(bodies) {}
  bool everything = false;  // a body came in static: Bullet's own walk

  // An object came or went: the bodies or their places in the object list
  // may have changed, and the order is sorted again.
  void ObjectsChanged() { sorted_ = false; }

  void updateActivationState(btCollisionWorld* world, btDispatcher* d) override {
    if (everything) return btSimulationIslandManager::updateActivationState(world, d);
    if (!sorted_) {
      order_.clear();
      for (int i = 0; i < bodies_.size(); ++i) order_.push_back(bodies_[i]);
      std::sort(order_.begin(), order_.end(),
                [](btRigidBody* a, btRigidBody* b) { return a->getWorldArrayIndex() < b->getWorldArrayIndex(); });
      sorted_ = true;
    }
    int index = 0;
    for (btRigidBody* o : order_) {
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
      o->setCompanionId(-1);
      o->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(d, world);
  }
  void storeIslandActivationState(btCollisionWorld* world) override {
    if (everything) return btSimulationIslandManager::storeIslandActivationState(world);
    int index = 0;
    for (btRigidBody* o : order_) {
      if (!o->isStaticOrKinematicObject()) {
        o->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
        o->setCompanionId(-1);
        ++index;
      } else {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
      }
    }
  }

 private:
  const btAlignedObjectArray<btRigidBody*>& bodies_;
  std::vector<btRigidBody*> order_;  // bodies_ in object list order
  bool sorted_ = false;
};

// Same bits (a zero's sign too), for the three used components.
bool BitEqual(const btVector3& a, const btVector3& b) {
  return std::memcmp(&a[0], &b[0], 3 * sizeof(btScalar)) == 0;
}

bool BitEqual(const btTransform& a, const btTransform& b) {
  return BitEqual(a.getOrigin(), b.getOrigin()) && BitEqual(a.getBasis()[0], b.getBasis()[0]) &&
         BitEqual(a.getBasis()[1], b.getBasis()[1]) && BitEqual(a.getBasis()[2], b.getBasis()[2]);
}

// Bullet's solver takes a contact's gap off its bounce (the gap lets the body
// reach the surface this step). For a bouncy contact that will close within
// the step, that eats the bounce; such contacts bounce from where they are.
class World final : public btDiscreteDynamicsWorld {
 public:
  World(btDispatcher* d, btBroadphaseInterface* bp, btConstraintSolver* s, btCollisionConfiguration* c)
      : btDiscreteDynamicsWorld(d, bp, s, c) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    islands_ = new (btAlignedAlloc(sizeof(Islands), 16)) Islands(m_nonStaticRigidBodies);
    m_islandManager = islands_;
  }

  void addCollisionObject(btCollisionObject* o, int group, int mask) override {
    islands_->ObjectsChanged();
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    if (o->isStaticObject() && btRigidBody::upcast(o)) islands_->everything = true;
    if (o->isStaticOrKinematicObject()) {
      o->setIslandTag(-1);
      o->setCompanionId(-2);
    }
    o->setHitFraction(1);
  }

  // Removing an object moves the last one of the list into its place.
  void removeCollisionObject(btCollisionObject* o) override {
    islands_->ObjectsChanged();
    btDiscreteDynamicsWorld::removeCollisionObject(o);
  }
  void removeRigidBody(btRigidBody* body) override {
    islands_->ObjectsChanged();
    btDiscreteDynamicsWorld::removeRigidBody(body);
  }

  // Only awake dynamic bodies move during a step. Every other box (statics,
  // triggers, kinematic bodies) is refreshed where the game moves or reshapes
  // the object, so the step leaves them alone.
  void updateAabbs() override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isStaticOrKinematicObject() && body->isActive()) updateSingleAabb(body);
    }
  }

 protected:
  // Kinematic bodies are among the non-static ones: no walk over the town's statics.
  // A body left where it was saved, with the velocities that save gave it,
  // would get the same velocities again: the save depends only on the two
  // poses and the step, so it is skipped (compared bit for bit).
  void saveKinematicState(btScalar timeStep) override {
    if (saved_.size() < static_cast<size_t>(m_nonStaticRigidBodies.size()))
      saved_.resize(static_cast<size_t>(m_nonStaticRigidBodies.size()));
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
      Saved& s = saved_[static_cast<size_t>(i)];
      if (s.valid && s.step == timeStep && BitEqual(body->getWorldTransform(), s.pose) &&
          BitEqual(body->getInterpolationWorldTransform(), s.pose) && s.Holds(body))
        continue;
      const bool still = BitEqual(body->getWorldTransform(), body->getInterpolationWorldTransform());
      body->saveKinematicState(timeStep);
      s.valid = still;
      if (!still) continue;
      s.pose = body->getWorldTransform();
      s.step = timeStep;
      s.linear = body->getLinearVelocity();
      s.angular = body->getAngularVelocity();
    }
  }

  // Each step Bullet damps and predicts the pose of every dynamic body, asleep
  // or not. With no damping the prediction depends only on the pose, the two
  // velocities and the step: a body whose inputs and prediction are as the
  // last time (a resting one) keeps it (compared bit for bit).
  void predictUnconstraintMotion(btScalar timeStep) override {
    if (predicted_.size() < static_cast<size_t>(m_nonStaticRigidBodies.size()))
      predicted_.resize(static_cast<size_t>(m_nonStaticRigidBodies.size()));
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject()) continue;
      Predicted& p = predicted_[static_cast<size_t>(i)];
      const bool undamped = body->getLinearDamping() == 0 && body->getAngularDamping() == 0;
      if (undamped && p.valid && p.step == timeStep && BitEqual(body->getWorldTransform(), p.from) &&
          BitEqual(body->getLinearVelocity(), p.linear) && BitEqual(body->getAngularVelocity(), p.angular) &&
          BitEqual(body->getInterpolationWorldTransform(), p.to))
        continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
      p.valid = undamped;
      p.step = timeStep;
      p.from = body->getWorldTransform();
      p.linear = body->getLinearVelocity();
      p.angular = body->getAngularVelocity();
      p.to = body->getInterpolationWorldTransform();
    }
  }

  // Bullet predicts every awake body's pose here for its swept contacts; no
  // body without a swept-motion threshold uses the prediction.
  void createPredictiveContacts(btScalar timeStep) override {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->getCcdSquareMotionThreshold() != 0) {
        createPredictiveContactsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
      } else {
        body->setHitFraction(1);
      }
    }
  }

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

 private:
  Islands* islands_ = nullptr;  // owned by the base, as its own would be
  // The last save of the body at this place in the body list that left it
  // where it was: its pose, the step and the velocities it gave.
  struct Saved {
    btTransform pose;
    btVector3 linear, angular;
    btScalar step = 0;
    bool valid = false;
    bool Holds(const btRigidBody* b) const {
      return BitEqual(b->getLinearVelocity(), linear) && BitEqual(b->getAngularVelocity(), angular) &&
             BitEqual(b->getInterpolationLinearVelocity(), linear) &&
             BitEqual(b->getInterpolationAngularVelocity(), angular);
    }
  };
  std::vector<Saved> saved_;
  // The last prediction for the body at this place in the body list.
  struct Predicted {
    btTransform from, to;
    btVector3 linear, angular;
    btScalar step = 0;
    bool valid = false;
  };
  std::vector<Predicted> predicted_;
};

// Triggers report by an exact overlap test after the step (CollectTouches);
// contact points between two of them would go unused, so the step's narrow
// phase leaves such pairs alone.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return !(IsTriggerObject(a) && IsTriggerObject(b)) && btCollisionDispatcher::needsCollision(a, b);
  }
};

// The step's narrow phase: contact points with a trigger on either side go
// unused (triggers push nothing and report by the overlap test after the
// step), so such a pair is tested once, when it appears, and then left
// alone. That first test makes its manifold, as Bullet would: the manifolds of
// the other pairs keep their order, and with it the solver's. Pairs with a
// compound make and drop manifolds as its parts come and go, so they are
// tested each step as before. Queries and the overlap test run their own
// algorithms and are not affected.
void StepNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (pair.m_algorithm && (IsTriggerObject(o0) || IsTriggerObject(o1)) &&
      !o0->getCollisionShape()->isCompound() && !o1->getCollisionShape()->isCompound())
    return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet keeps boxes that moved lately in a small tree and moves one into the
// big tree of resting boxes after two steps without a move (and back on the
// next move, re-tuning the big tree each time). Things the game moves once a
// frame skip a step now and then at 30 frames a second and 50 steps: those
// that moved in the last few steps stay in the small tree.
class Broadphase final : public btDbvtBroadphase {
 public:
  void setAabb(btBroadphaseProxy* proxy, const btVector3& mn, const btVector3& mx, btDispatcher* d) override {
    // A body with no collider pairs with nothing and no query reports it: its
    // box stays where it was, out of the small tree (a body given a shape is
    // added to the world again, with a fresh box).
    if (static_cast<const btCollisionObject*>(proxy->m_clientObject)->getCollisionShape()->getShapeType() ==
        EMPTY_SHAPE_PROXYTYPE)
      return;
    recent_[static_cast<btDbvtProxy*>(proxy)] = steps_;
    btDbvtBroadphase::setAabb(proxy, mn, mx, d);
  }
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* d) override {
    recent_.erase(static_cast<btDbvtProxy*>(proxy));
    btDbvtBroadphase::destroyProxy(proxy, d);
  }
  void calculateOverlappingPairs(btDispatcher* d) override {
    for (auto it = recent_.begin(); it != recent_.end();) {
      const uint64_t idle = steps_ - it->second;
      if (idle > kKeepSteps) {
        it = recent_.erase(it);
        continue;
      }
      btDbvtProxy* p = it->first;
      // The same box: only its place in the tree's ageing is renewed.
      if (idle > 0) btDbvtBroadphase::setAabb(p, p->m_aabbMin, p->m_aabbMax, d);
      ++it;
    }
    ++steps_;
    // Bullet re-tunes 1% of the resting tree's leaves each step for a hundred
    // steps after any box comes to rest (with boxes coming to rest all the
    // time: a dozen leaf removes and inserts every step over the town's
    // statics). The resting boxes do not move, and the whole tree is rebuilt
    // after a batch of new ones (FixedStep): it keeps its shape without that.
    m_fixedleft = 0;
    btDbvtBroadphase::calculateOverlappingPairs(d);
  }

 private:
  static constexpr uint64_t kKeepSteps = 3;
  uint64_t steps_ = 0;
  std::unordered_map<btDbvtProxy*, uint64_t> recent_;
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
  dispatcher_ = std::make_unique<Dispatcher>(config_.get());
  // Contacts are kept from 10 cm out, whatever the shapes' size: the solver
  // lets a body close the gap but no more, so a falling body stops at the
  // surface instead of a step's travel inside it.
  dispatcher_->setDispatcherFlags(dispatcher_->getDispatcherFlags() &
                                  ~btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
  gContactBreakingThreshold = kContactThreshold;
  dispatcher_->setNearCallback(&StepNearCallback);
  broadphase_ = std::make_unique<Broadphase>();
  // New pairs are looked for once a step over the whole tree, not for every
  // moved box as it moves (walkers move a box a hundred times a step).
  broadphase_->m_deferedcollide = true;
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
  ++pairsVersion_;
  pairIndex_.Clear();
  overlapCache_.clear();
  touchIndex_.Clear();
  ignored_.clear();
  ignoreBits_.fill(0);
  jointsDirty_ = refreshAll_ = false;
  addedSinceOptimize_ = stepsSinceAdd_ = 0;
  watch_.clear();
  watchDirty_ = true;
  watchedEpoch_ = ~uint64_t{0};
  loose_.clear();
  looseDirty_ = true;
  layersSeen_ = 0;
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

namespace {

size_t IgnoreBit(const Collider* c) {
  uintptr_t h = reinterpret_cast<uintptr_t>(c) >> 4;
  h ^= h >> 10;
  return static_cast<size_t>(h & 1023);
}

void SetIgnoreBit(std::array<uint64_t, 16>& bits, const Collider* c) {
  bits[IgnoreBit(c) >> 6] |= uint64_t{1} << (IgnoreBit(c) & 63);
}

bool IgnoreBitSet(const std::array<uint64_t, 16>& bits, const Collider* c) {
  return (bits[IgnoreBit(c) >> 6] >> (IgnoreBit(c) & 63)) & 1;
}

}  // namespace

void PhysicsWorld::RebuildIgnoreBits() {
  ignoreBits_.fill(0);
  for (const auto& [a, b] : ignored_)
    for (const Collider* c : {a, b}) SetIgnoreBit(ignoreBits_, c);
}

void PhysicsWorld::SetIgnore(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) return;
  auto k = Key(a, b);
  bool changed = ignore ? ignored_.insert(k).second : ignored_.erase(k) > 0;
  if (!changed) return;
  if (ignore) {
    for (const Collider* c : {a, b}) SetIgnoreBit(ignoreBits_, c);
  } else {
    RebuildIgnoreBits();
  }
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
  if (ignored_.empty()) return false;
  for (const Collider* c : {a, b})
    if (!IgnoreBitSet(ignoreBits_, c)) return false;
  return ignored_.count(Key(a, b)) > 0;
}

void PhysicsWorld::Forget(Collider* c) {
  if (ignored_.empty()) return;
  if (std::erase_if(ignored_, [c](const auto& k) { return k.first == c || k.second == c; }) > 0)
    RebuildIgnoreBits();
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

}  // namespace engine
