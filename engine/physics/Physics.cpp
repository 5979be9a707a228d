/*
 * Answers scene queries by funnelling the public overloads into a few local helpers: rays go to
 * RayQuery, sphere sweeps to SphereQuery, volume tests to Overlap. A query brings the one
 * PhysicsWorld up to date with Sync(false) before testing, filters candidates by whole object and
 * then by single collider, and turns the surviving ColliderRecords into RaycastHits or Collider
 * pointers. Settings and ignore calls go straight to that world, which holds the state; nothing is
 * kept here between calls.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// The first call creates the world and registers it with the Engine, so no setup is needed before
// the first query.
PhysicsWorld& W() { return PhysicsWorld::Get(); }

// Rays longer than this are clipped to the world's bounds: single precision
// loses centimetres over a 100 km ray.
constexpr float kLongRay = 1000.0f;

// A zero direction finds nothing, quietly; NaN is a caller's bug worth a line.
bool ValidRay(const Vector3& dir, float maxDistance, const char* what) {
  // Tested first because comparisons with NaN are false: the last line alone would turn NaN away
  // without a word. An infinite maxDistance passes, as it is the default; ClipLength cuts it down.
  if (std::isnan(maxDistance) || !std::isfinite(dir.x) || !std::isfinite(dir.y) || !std::isfinite(dir.z)) {
    Debug::LogWarning(std::string("Physics.") + what + ": direction or distance is not a number; no hit.");
    return false;
  }
  // 1e-12 is a squared length, so directions shorter than 1e-6 count as zero. A negative distance
  // is refused as well, while 0 passes.
  return maxDistance >= 0 && dir.sqrMagnitude() >= 1e-12f;
}

// Length of the part of the ray worth testing.
float ClipLength(const Vector3& origin, const Vector3& dir, float maxDistance) {
  // Expects a unit `dir`, or the t values below would not be distances. Example: from x = 0 along
  // +x in a world box from -500 to 500, an infinite ray comes out as 501.
  if (maxDistance <= kLongRay) return maxDistance;
  btVector3 mn, mx;
  W().world()->getBroadphase()->getBroadphaseAabb(mn, mx);
  // Slab test: the furthest the ray can still be inside the world box.
  float tmax = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    float o = origin[i], d = dir[i];
    // Parallel to this pair of faces: the ray never leaves through them, and the division would
    // blow up.
    if (std::fabs(d) < 1e-12f) continue;
    float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
    tmax = std::min(tmax, std::max(t1, t2));
  }
  // The box lies behind the ray: from x = 600 along +x, a box from -500 to 500 gives t = -1100 and
  // -100, so tmax is -100.
  if (!(tmax > 0)) return 0;
  // The extra metre keeps colliders right at the edge of the box within the tested length.
  return std::min(maxDistance, tmax + 1.0f);
}

// `rec` must not be null. A collider without a body leaves `rigidbody` null, and a zero normal is
// passed on as it is, since normalising it would divide by zero.
RaycastHit MakeHit(const ColliderRecord* rec, const btVector3& point, const btVector3& normal, float distance) {
  RaycastHit h;
  h.collider = rec->collider;
  h.rigidbody = rec->body ? rec->body->rb : nullptr;
  h.point = ToEngine(point);
  h.normal = ToEngine(normal.length2() > 0 ? normal.normalized() : normal);
  h.distance = distance;
  return h;
}

// Object judges a body by its layerBits as a whole, Accept judges one collider. With colliders on
// layers 3 and 8 in one body and a mask of 1 << 8, the body passes, but its layer 3 collider must
// still be refused.
struct QueryFilter final : RayFilter {
  const PhysicsWorld* w;
  int mask;
  bool triggers;
  bool Object(const btCollisionObject* obj) const override { return w->QueryAccepts(obj, mask, triggers); }
  bool Accept(const ColliderRecord* rec) const override { return w->QueryAccepts(rec, mask, triggers); }
};

// Writes `best` or `hits` only when it returns true, so the caller's earlier values survive a
// miss.
bool RayQuery(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
              QueryTriggerInteraction q, bool all, RaycastHit* best, std::vector<RaycastHit>* hits) {
  if (!ValidRay(direction, maxDistance, "Raycast")) return false;
  PhysicsWorld& w = W();
  // Must come before ClipLength, which reads broadphase bounds that new or moved colliders can
  // change.
  w.Sync(false);
  Vector3 dir = direction.normalized();
  float len = ClipLength(origin, dir, maxDistance);
  if (len <= 0) return false;
  QueryFilter f;
  f.w = &w;
  f.mask = mask;
  f.triggers = w.HitTriggers(q);
  std::vector<RayHitRecord> found;
  // Results are used in the order CastRay leaves them: the front one is taken as the nearest, and
  // the full list is not sorted here.
  w.CastRay(ToBt(origin), ToBt(dir), len, f, all, found);
  if (found.empty()) return false;
  if (all) {
    if (hits) {
      hits->clear();
      for (auto& h : found) hits->push_back(MakeHit(h.rec, h.point, h.normal, h.distance));
    }
    return true;
  }
  if (best) *best = MakeHit(found.front().rec, found.front().point, found.front().normal, found.front().distance);
  return true;
}

// Gathers the colliders the probe touches. Bullet calls addSingleResult per contact point, so one
// collider can come up several times; `seen` drops the repeats and `found` keeps the order of
// first contact.
struct ContactCallback final : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld* w;
  const btCollisionObject* query;
  int mask;
  bool triggers;
  std::vector<const ColliderRecord*> found;
  std::unordered_set<const ColliderRecord*> seen;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return w->QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // The probe can be on either side of the pair, so its side is found by comparing objects.
    bool first = w0->getCollisionObject() == query;
    const btCollisionObjectWrapper* other = first ? w1 : w0;
    const ColliderRecord* rec = PhysicsWorld::RecordOfShape(other->getCollisionShape());
    // If the shape carries no record, the child index may still lead to one; failing that,
    // QueryAccepts refuses the null.
    if (!rec) rec = PhysicsWorld::RecordOf(other->getCollisionObject(), first ? i1 : i0);
    // A positive distance is a gap: up to 0.1 mm still counts as touching.
    if (cp.getDistance() > 1e-4f || !w->QueryAccepts(rec, mask, triggers)) return 0;
    if (seen.insert(rec).second) found.push_back(rec);
    return 0;
  }
};

// The probe is never added to the world, so it cannot find itself, and it borrows `shape` for this
// call only. Callers must Sync first.
std::vector<const ColliderRecord*> Overlap(btConvexShape* shape, const btTransform& pose, int mask,
                                           QueryTriggerInteraction q) {
  PhysicsWorld& w = W();
  btCollisionObject probe;
  probe.setCollisionShape(shape);
  probe.setWorldTransform(pose);
  ContactCallback cb;
  cb.w = &w;
  cb.query = &probe;
  cb.mask = mask;
  cb.triggers = w.HitTriggers(q);
  w.world()->contactTest(&probe, cb);
  // A member is not moved implicitly on return; without std::move the vector would be copied.
  return std::move(cb.found);
}

std::vector<Collider*> Colliders(const std::vector<const ColliderRecord*>& recs) {
  std::vector<Collider*> out;
  out.reserve(recs.size());
  for (auto* r : recs) out.push_back(r->collider);
  return out;
}

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld* w;
  int mask;
  bool triggers;
  bool all;
  float length;
  const std::unordered_set<const ColliderRecord*>* skip;
  RaycastHit best;
  std::vector<RaycastHit> hits;
  std::unordered_set<const ColliderRecord*> seen;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return w->QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet passes the child's index in m_triangleIndex; with -1, RecordOf has to
    // settle it from the object alone.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRecord* rec = PhysicsWorld::RecordOf(r.m_hitCollisionObject, child);
    // Returning the fraction unchanged drops this hit without shortening the sweep, so a refused
    // collider does not hide those behind it.
    if (!w->QueryAccepts(rec, mask, triggers) || skip->count(rec)) return m_closestHitFraction;
    // A direction needs only the object's rotation, not its position.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The distance is how far the sphere's centre travelled: length 20 at fraction 0.25 gives 5.
    RaycastHit h = MakeHit(rec, r.m_hitPointLocal, n, length * r.m_hitFraction);
    if (all) {
      // The closest fraction is left alone here, so farther colliders are still reported.
      if (seen.insert(rec).second) hits.push_back(h);
      return m_closestHitFraction;
    }
    best = h;
    // From now on Bullet reports only nearer hits, which is why `best` is overwritten without a
    // comparison. hasHit() also relies on this value dropping below 1.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

bool SphereQuery(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                 QueryTriggerInteraction q, bool all, RaycastHit* best, std::vector<RaycastHit>* hits) {
  if (!ValidRay(direction, maxDistance, "SphereCast")) return false;
  // Written this way round so that a NaN radius, like zero or a negative one, falls back to a
  // plain ray.
  if (!(radius > 0)) {
    if (all) {
      std::vector<RaycastHit> h;
      RayQuery(origin, direction, maxDistance, mask, q, true, nullptr, &h);
      if (hits) *hits = h;
      return !h.empty();
    }
    return RayQuery(origin, direction, maxDistance, mask, q, false, best, nullptr);
  }
  PhysicsWorld& w = W();
  w.Sync(false);
  Vector3 dir = direction.normalized();
  float len = ClipLength(origin, dir, maxDistance);
  btSphereShape sphere(radius);
  // What the sphere overlaps where it starts is not swept against.
  std::vector<const ColliderRecord*> start = Overlap(&sphere, ToBt(origin, Quaternion::identity()), mask, q);
  std::unordered_set<const ColliderRecord*> skip(start.begin(), start.end());
  SweepCallback cb;
  cb.w = &w;
  cb.mask = mask;
  cb.triggers = w.HitTriggers(q);
  cb.all = all;
  cb.length = len;
  cb.skip = &skip;
  // With length 0 nothing is swept, yet the `all` form still reports the overlaps at the start.
  if (len > 0) {
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * len));
    w.world()->convexSweepTest(&sphere, from, to, cb);
  }
  if (all) {
    std::vector<RaycastHit> out;
    for (const ColliderRecord* r : start) {
      RaycastHit h = MakeHit(r, btVector3(0, 0, 0), ToBt(-dir), 0);
      out.push_back(h);
    }
    // Bullet does not report hits by distance. The start overlaps, at distance 0, go in front, so
    // the whole list runs nearest first.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    out.insert(out.end(), cb.hits.begin(), cb.hits.end());
    bool any = !out.empty();
    if (hits) *hits = std::move(out);
    return any;
  }
  if (!cb.hasHit()) return false;
  if (best) *best = cb.best;
  return true;
}

}  // namespace

// ---- settings

Vector3 Physics::gravity() { return W().gravity; }
// Goes through the setter, not the field, because the setter also hands the value to Bullet and
// reapplies the settings of existing bodies.
void Physics::SetGravity(const Vector3& g) { W().SetGravity(g); }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { W().queriesHitTriggers = value; }

// The world stores which layers collide, hence the negation. Ignoring layers 3 and 8 clears bit 8
// of row 3 and bit 3 of row 8; numbers outside 0 to 31 log an error and change nothing.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  W().SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    Debug::LogError("Physics.GetIgnoreLayerCollision: layer numbers must be 0 to 31.");
    // An invalid pair reads as not ignored.
    return false;
  }
  return !W().LayersCollide(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b) {
    Debug::LogWarning("Physics.IgnoreCollision: a collider is null.");
    return;
  }
  // Does nothing when `a` and `b` are the same collider or the pair is already in the wanted
  // state.
  W().SetIgnore(a, b, ignore);
}

bool Physics::GetIgnoreCollision(Collider* a, Collider* b) { return a && b && W().Ignored(a, b); }

void Physics::SyncTransforms() { W().Sync(true); }

std::vector<Collider*> Physics::AllColliders() {
  std::vector<const ColliderRecord*> recs;
  for (auto& r : W().colliders()) recs.push_back(r.get());
  // Sorting by `seq` gives the promised registration order, whatever order the world stores its
  // records in.
  std::sort(recs.begin(), recs.end(), [](auto* a, auto* b) { return a->seq < b->seq; });
  return Colliders(recs);
}

std::vector<Collider*> Physics::StaticColliders() {
  std::vector<Collider*> out;
  // Filters a freshly built and sorted list, so the order is kept, but each call costs a pass over
  // all colliders.
  for (Collider* c : AllColliders())
    if (!c->attachedRigidbody()) out.push_back(c);
  return out;
}

// ---- rays

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return RayQuery(origin, direction, maxDistance, layerMask, triggers, false, nullptr, nullptr);
}

// On a miss `hitInfo` keeps what it held before; read it only after a true result.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return RayQuery(origin, direction, maxDistance, layerMask, triggers, false, &hitInfo, nullptr);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  RayQuery(origin, direction, maxDistance, layerMask, triggers, true, nullptr, &hits);
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

// `d` goes on unnormalised, as RayQuery normalises it, and its length becomes the limit: from (0,
// 0, 0) to (0, 3, 4) casts 5 along (0, 0.6, 0.8). Points closer than 1e-6 find nothing.
bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
  Vector3 d = end - start;
  if (d.sqrMagnitude() < 1e-12f) return false;
  return Raycast(start, d, d.magnitude(), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction triggers) {
  Vector3 d = end - start;
  if (d.sqrMagnitude() < 1e-12f) return false;
  return Raycast(start, d, hitInfo, d.magnitude(), layerMask, triggers);
}

// ---- sphere casts

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return SphereQuery(origin, radius, direction, maxDistance, layerMask, triggers, false, &hitInfo, nullptr);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  return SphereQuery(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers, false, nullptr, nullptr);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  return SphereQuery(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers, false, &hitInfo, nullptr);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  SphereQuery(origin, radius, direction, maxDistance, layerMask, triggers, true, nullptr, &hits);
  return hits;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
  return SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers);
}

// ---- overlaps

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  // Refuses NaN as well as negative radii.
  if (!(radius >= 0)) return {};
  W().Sync(false);
  // Radius 0 becomes a 0.1 mm sphere, in effect a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Colliders(Overlap(&sphere, ToBt(position, Quaternion::identity()), layerMask, triggers));
}

// Gathers the full list first, then copies what fits: with 10 found and room for 4 it returns 4.
// Those kept are the first found, not the nearest, and unused entries of `results` are left
// untouched.
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> all = OverlapSphere(position, radius, layerMask, triggers);
  size_t n = std::min(all.size(), results.size());
  std::copy_n(all.begin(), n, results.begin());
  return static_cast<int>(n);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  W().Sync(false);
  // Negative extents count by their size, and flat ones get a minimal thickness so the box keeps a
  // volume.
  Vector3 h{std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
            std::max(std::fabs(halfExtents.z), 1e-4f)};
  btBoxShape box(ToBt(h));
  // Bullet takes the margin out of the box's inner core, so it must stay below the thinnest half
  // extent. Half extents (1, 0.02, 1) give 0.005; (1, 1, 1) would give 0.25 and is capped at 0.04.
  box.setMargin(std::min(0.04f, std::min({h.x, h.y, h.z}) * 0.25f));
  return Colliders(Overlap(&box, ToBt(center, orientation.normalized()), layerMask, triggers));
}

// Inherits OverlapSphere's handling of the radius: negative gives false, zero tests a point.
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
  return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

}  // namespace engine
