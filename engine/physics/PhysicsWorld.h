#pragma once
// Inside of the physics module: the Bullet world as an engine system, and the
// records that tie components to Bullet objects. Not for game code.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Systems.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/StaticTree.h"

namespace engine {

struct BodyRecord;
struct JointRecord;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 ToEngine(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion ToEngine(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// User index of our Bullet collision objects, telling which record the user
// pointer holds.
enum : int { kObjectCollider = 1, kObjectBody = 2 };

struct ColliderRecord {
  enum class Kind { Unplaced, Static, Trigger, Child, Wheel };
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's, cached for the per-query checks
  GameObject* go = nullptr;
  WheelCollider* wheel = nullptr;
  Kind kind = Kind::Unplaced;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // Static and Trigger
  BodyRecord* body = nullptr;                 // Child, Wheel and attached Trigger
  // The callbacks (CallbackBits) its object and its body's object have, as
  // last found at shape epoch `hearEpoch` with `hearBody` as the body.
  uint32_t hearBits = 0;
  uint64_t hearEpoch = ~uint64_t{0};
  const BodyRecord* hearBody = nullptr;
  uint64_t stamp = 0;                         // Transform stamp the Bullet pose matches
  Vector3 scale{1, 1, 1};
  int layer = 0;
  btTransform relative = btTransform::getIdentity();  // Child: shape frame in the body's Transform frame
  bool pending = false;    // waiting to be (re)placed
  bool rebuild = true;     // shape settings changed
  bool moving = false;     // static collider seen moving: queries keep it in sync
  int pairCount = 0;       // touching pairs it is part of
  bool inTree = false;     // in PhysicsWorld's StaticTree
  int treeSlot = -1;
  size_t index = 0;        // in PhysicsWorld::colliders_
  uint64_t seq = 0;        // registration order
  // `body` was last confirmed at this shape epoch with these parents (nearest
  // first): while no component comes or goes and the parents stay, it holds.
  uint64_t bodyEpoch = 0;
  std::vector<const Transform*> parents;
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  Transform* transform = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> children;  // in compound order
  std::vector<ColliderRecord*> triggers;
  std::vector<ColliderRecord*> wheels;
  std::vector<JointRecord*> joints;
  // Bullet's body frame (centre of mass, principal axes) in the Transform frame.
  btTransform offset = btTransform::getIdentity();
  btVector3 unitInertia{1, 1, 1};  // principal inertia per kg
  btVector3 autoCenter{0, 0, 0};
  uint64_t stamp = 0;
  uint32_t frameVersion = 0;  // bumps when `offset` changes; joints remake
  uint32_t layerBits = 1;
  bool inWorld = false;
  bool compoundDirty = true;
  bool modeDirty = true;
  bool pending = false;
  bool hasMovePosition = false, hasMoveRotation = false;
  bool forced = true;  // the Rigidbody may hold a force or torque not yet applied or cleared
  Vector3 movePosition;
  Quaternion moveRotation;
  // Before the step, for the impact velocity of contacts.
  btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0}, preCenter{0, 0, 0};
  bool hasPreCenter = false;
  size_t index = 0;
  int depth = 0;
};

struct JointSettings {
  Rigidbody* connected = nullptr;
  Vector3 anchor, axis, swingAxis;
  float lowTwist = 0, highTwist = 0, swing1 = 0, swing2 = 0;
  bool enableCollision = false;
  bool operator==(const JointSettings&) const = default;
};

struct JointRecord {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;
  uint32_t versionA = 0, versionB = 0;
  JointSettings settings;
  btTransform frameA = btTransform::getIdentity();  // in A's Bullet frame
  btTransform frameB = btTransform::getIdentity();  // in B's Bullet frame (world when b is null)
  bool warned = false;
  size_t index = 0;
};

// A point of contact found after a step; the normal points from `b` to `a`.
struct TouchingPoint {
  btVector3 point;
  btVector3 normal;
  float separation = 0;
  float impulse = 0;
};

// Two colliders touching (or overlapping, for triggers) after a step.
struct TouchingPair {
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
  std::vector<TouchingPoint> contacts;
};

struct PairState {
  Collider* a = nullptr;
  Collider* b = nullptr;
  Handle<Collider> ha, hb;
  bool trigger = false;
};

// What a ray may hit: whole Bullet objects first (cheap), then each collider.
struct RayFilter {
  virtual ~RayFilter() = default;
  virtual bool Object(const btCollisionObject* obj) const = 0;
  virtual bool Accept(const ColliderRecord* rec) const = 0;
};

struct RayHitRecord {
  const ColliderRecord* rec = nullptr;
  float distance = 0;
  btVector3 point;
  btVector3 normal;
};

class PhysicsWorld final : public EngineSystem {
 public:
  static PhysicsWorld& Get();

  int order() const override { return 10; }
  void FixedStep(float dt) override;
  void OnReset() override;

  // Components report in.
  void Register(Collider* c);
  // `deliverExits`: tell touching colliders it left (not from a destructor).
  void Unregister(Collider* c, bool deliverExits = true);
  void MarkShapeChanged(Collider* c);
  void Forget(Collider* c);  // destructor: drop ignore pairs
  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb);
  void MarkModeChanged(Rigidbody* rb);
  void MarkMassChanged(Rigidbody* rb);
  void MoveCenter(Rigidbody* rb);  // centre of mass set or reset
  void Register(Joint* j);
  void Unregister(Joint* j);

  // Brings Bullet up to date. Full: every collider; otherwise new and changed
  // ones, bodies and colliders known to move.
  void Sync(bool full);

  // Settings.
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  void SetGravity(const Vector3& g);
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }
  uint32_t LayerRow(int layer) const { return rows_[layer & 31]; }
  void SetIgnore(Collider* a, Collider* b, bool ignore);
  bool Ignored(const Collider* a, const Collider* b) const;

  btDiscreteDynamicsWorld* world() { return world_.get(); }
  const std::vector<std::unique_ptr<ColliderRecord>>& colliders() const { return colliders_; }

  // The collider a Bullet object (and compound child index) stands for.
  static ColliderRecord* RecordOf(const btCollisionObject* obj, int childIndex);
  static ColliderRecord* RecordOfShape(const btCollisionShape* shape);
  // Whether a query with this mask and trigger rule may report this object at all.
  bool QueryAccepts(const btCollisionObject* obj, int layerMask, bool hitTriggers) const;
  bool QueryAccepts(const ColliderRecord* rec, int layerMask, bool hitTriggers) const;
  bool HitTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  }

  // Broadphase pair rule (layers, ignore pairs, triggers, body kinds).
  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;

  // Body state for the components.
  static btTransform BodyPose(const BodyRecord* b);  // Transform frame in world
  void Teleport(BodyRecord* b, const Vector3& p, const Quaternion& q);
  void ApplySettings(BodyRecord* b);  // gravity, constraints: no re-add needed

  // Exact ray against the colliders' own shapes (Bullet's broadphase finds the
  // candidates). `dir` has unit length. Nearest first; only the nearest unless `all`.
  void CastRay(const btVector3& from, const btVector3& dir, float length, const RayFilter& filter, bool all,
               std::vector<RayHitRecord>& out);
  // The shape frame's pose in the world as Bullet has it.
  btTransform ShapeWorld(const ColliderRecord* r) const;

  // Nearest solid collider on a wheel's ray that the wheel's layer collides
  // with, leaving out the wheel's own body.
  bool WheelRay(const BodyRecord* self, int layer, const btVector3& from, const btVector3& to, RaycastHit& hit,
                btRigidBody*& groundBody);
  // The rays of one body's wheels together: one search of the trees for all
  // of them, each answered as WheelRay answers it.
  struct WheelProbe {
    btVector3 from, to;
    Vector3 up;
    int layer = 0;
    bool hit = false;
    RaycastHit result;
    btRigidBody* ground = nullptr;
  };
  void WheelRays(const BodyRecord* self, WheelProbe* probes, size_t count);

 private:
  PhysicsWorld();
  void CreateWorld();
  void DestroyWorld();

  // Placement.
  BodyRecord* ResolveBody(const Collider* c) const;
  bool SameBody(ColliderRecord* r) const;  // ResolveBody would still give r->body
  void Place(ColliderRecord* r);
  void Unplace(ColliderRecord* r);
  void QueueCollider(ColliderRecord* r);
  void QueueBody(BodyRecord* b);
  void QueueSubtree(Rigidbody* rb);
  void ProcessPending();
  void BuildBody(BodyRecord* b);
  void AddBodyToWorld(BodyRecord* b);
  void RemoveBodyFromWorld(BodyRecord* b);
  void ApplyMode(BodyRecord* b);
  void ApplyMassProps(BodyRecord* b);
  btTransform ShapePoseOf(const ColliderRecord* r) const;
  void CreateShape(ColliderRecord* r);
  void RefreshFilters(btCollisionObject* obj);
  uint32_t BodyLayerBits(const BodyRecord* b) const;

  // Transform sync.
  void SyncBody(BodyRecord* b, bool full);
  void SyncLoose(ColliderRecord* r);
  void SyncChild(ColliderRecord* r);
  void RecordStamps(BodyRecord* b);

  // Joints.
  void RemoveConstraint(JointRecord* j);
  void BuildJoint(JointRecord* j);
  void UpdateJoints();
  void ProjectJoints();
  JointSettings ReadSettings(const Joint* j) const;

  // Steps.
  void PreStep(float dt);
  void PostStep();
  void SimulateWheels(float dt);

  // Events.
  enum class EventKind { Enter, Stay, Exit };
  void CollectTouches();
  void DispatchEvents();
  void DropPairsOf(Collider* c, bool deliver);
  void Deliver(const PairState& p, EventKind kind, const TouchingPair* touch);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btEmptyShape> emptyShape_;

  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<JointRecord>> joints_;
  uint64_t nextSeq_ = 1;
  std::vector<ColliderRecord*> pendingColliders_;
  std::vector<BodyRecord*> pendingBodies_;
  std::vector<ColliderRecord*> movingColliders_;
  bool jointsDirty_ = false;
  bool refreshAll_ = false;
  // What a query checks before it runs: every body, the colliders that can
  // move apart from their body, and statics seen moving. Flat, so the checks
  // do not wait on each other's cache misses. Rebuilt after any placement.
  struct Watch {
    Transform* t;
    uint64_t* stamp;
    ColliderRecord* rec;
    BodyRecord* body;
    uint64_t seen;  // *stamp when last looked at: a match needs no look at the record
  };
  std::vector<Watch> watch_;
  bool watchDirty_ = true;
  uint64_t watchedEpoch_ = ~uint64_t{0};  // transform epoch at the last scan of watch_
  // Colliders with no body (solid statics, loose triggers), in colliders_ order,
  // for the once-a-step scan; rebuilt when a collider is placed or removed.
  // The stamp and layer last seen are kept here too, so that the scan of a
  // town of resting statics reads their Transforms and objects only (a
  // mismatch goes to SyncLoose, which checks the record itself).
  struct Loose {
    const Transform* t;
    const GameObject* go;
    uint64_t stamp;
    int layer;
    ColliderRecord* rec;
  };
  std::vector<Loose> loose_;
  bool looseDirty_ = true;
  // Shape epoch at the last full sync, and whether it still held at this one
  // (only during the full sync): then no record's layer can be out of date.
  uint64_t layersSeen_ = 0;
  bool layersCurrent_ = false;
  void RebuildWatch();

  // Ray queries: the resting statics in a flat tree, everything else (bodies,
  // their triggers, statics seen moving) in a flat list of boxes.
  StaticTree statics_;
  BoxTree<const btCollisionObject*> movers_;
  bool moversDirty_ = true;  // the set of movers changed: build again
  bool moversMoved_ = false;  // only their boxes may have changed
  int moverRefits_ = 0;       // since the last build
  // Which boxes may have changed: all of them (after a step), or only these.
  bool moversAll_ = true;
  std::vector<const btCollisionObject*> moversTouched_;
  void MoverMoved(const btCollisionObject* o);
  void RefreshMovers();
  void RefitMovers();
  // The exact test of one collider on a ray that enters it before `maxT`.
  bool RayTest(const ColliderRecord* r, const btVector3& from, const btVector3& dir, float maxT,
               RayHitRecord& hit) const;
  struct WheelCandidate {
    const ColliderRecord* rec;
    float mn[3], mx[3];
  };
  std::vector<WheelCandidate> wheelCandidates_;
  // Statics added since the broadphase trees were last rebuilt; a scene load
  // adds thousands one by one, which leaves Bullet's incremental tree poor.
  int addedSinceOptimize_ = 0;
  int stepsSinceAdd_ = 0;

  std::array<uint32_t, 32> rows_;
  struct PairHash {
    size_t operator()(const std::pair<const Collider*, const Collider*>& p) const {
      return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
    }
  };
  std::unordered_set<std::pair<const Collider*, const Collider*>, PairHash> ignored_;
  // A bit per collider in an ignore pair, picked by its address: a collider
  // whose bit is clear is in none, with no look in the set.
  std::array<uint64_t, 16> ignoreBits_{};
  void RebuildIgnoreBits();

  // Touching pairs from the last step, in the order they were found.
  std::vector<PairState> pairs_;
  uint64_t pairsVersion_ = 0;  // bumps whenever pairs_ is replaced or loses pairs
  PairTable pairIndex_;
  void ReindexPairs();
  // This step's touching pairs by collider pair (index in the step's list).
  PairTable touchIndex_;

  // Exact trigger overlaps of the last step per broadphase pair, kept while
  // neither object moves nor changes its shape. A broadphase pair carries its
  // slot's number (plus one) in its spare internal field; the slot names its
  // two objects, so a stale or reset number only costs a fresh test.
  struct CachedOverlap {
    const btCollisionObject* o0 = nullptr;
    const btCollisionObject* o1 = nullptr;
    btTransform pose0, pose1;
    int version0 = 0, version1 = 0;
    std::vector<std::pair<const Collider*, const Collider*>> found;  // touching pairs, each in key order
    uint64_t seen = 0;  // the last step whose broadphase had the pair
    bool live = false;
  };
  struct OverlapCache {
    std::vector<CachedOverlap> slots;
    std::vector<uint32_t> free;
    void clear() {
      slots.clear();
      free.clear();
    }
  };
  OverlapCache overlapCache_;
  uint64_t overlapStep_ = 0;
  // The step's touching pairs; entries past touchCount_ are spare, kept with
  // their contact lists' room.
  std::vector<TouchingPair> touches_;
  size_t touchCount_ = 0;
  bool touchesAsPairs_ = false;  // the step's touches are pairs_, in order
  std::vector<PairState> nextPairs_;
};

}  // namespace engine
