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

// A wheel's ground hit from the nearest hit of its ray; the ground body only
// where the wheel's forces can push it.
void TakeWheelHit(const RayHitRecord& h, RaycastHit& hit, btRigidBody*& ground) {
  hit.collider = h.rec->collider;
  hit.rigidbody = h.rec->body ? h.rec->body->rb : nullptr;
  hit.point = ToEngine(h.point);
  hit.normal = ToEngine(h.normal);
  hit.distance = h.distance;
  ground = h.rec->body && !h.rec->body->body->isStaticOrKinematicObject() ? h.rec->body->body.get() : nullptr;
}

}  // namespace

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
    // Every wheel's ray first (forces move nothing until the step), in one
    // search for the body.
    constexpr size_t kInline = 8;
    WheelProbe inlineProbes[kInline];
    std::vector<WheelProbe> moreProbes;
    WheelProbe* probes = inlineProbes;
    if (b->wheels.size() > kInline) {
      moreProbes.resize(b->wheels.size());
      probes = moreProbes.data();
    }
    size_t count = 0;
    for (ColliderRecord* r : b->wheels) {
      if (!r->wheel->gameObject()->activeInHierarchy()) continue;
      WheelProbe& p = probes[count++];
      r->wheel->SuspensionRay(p.from, p.to, p.up);
      p.layer = r->wheel->gameObject()->layer();
    }
    WheelRays(b, probes, count);
    int grounded = 0;
    count = 0;
    for (ColliderRecord* r : b->wheels) {
      if (!r->wheel->gameObject()->activeInHierarchy()) continue;
      const WheelProbe& p = probes[count++];
      if (r->wheel->Suspend(p.up, p.hit ? &p.result : nullptr, p.ground, b, dt)) ++grounded;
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

namespace {

// Mover boxes are kept this much larger than the objects, so that small moves
// leave the tree as it is; the ray tests the shapes themselves in any case.
constexpr float kMoverMargin = 0.15f;
// Refits loosen the tree as movers wander off: build it afresh after this many.
constexpr int kMaxMoverRefits = 128;

using MoverItem = BoxTree<const btCollisionObject*>::Item;

bool Holds(const MoverItem& m, const btBroadphaseProxy* p) {
  for (int i = 0; i < 3; ++i)
    if (p->m_aabbMin[i] < m.mn[i] || p->m_aabbMax[i] > m.mx[i]) return false;
  return true;
}

void Enclose(MoverItem& m, const btBroadphaseProxy* p) {
  for (int i = 0; i < 3; ++i) {
    m.mn[i] = p->m_aabbMin[i] - kMoverMargin;
    m.mx[i] = p->m_aabbMax[i] + kMoverMargin;
  }
}

}  // namespace

void PhysicsWorld::RefreshMovers() {
  std::vector<MoverItem> items;
  auto add = [&items](const btCollisionObject* o) {
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    if (!p) return;
    MoverItem m{o, {}, {}};
    Enclose(m, p);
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
  // Each object knows its item, for refits of a few moved ones.
  std::vector<MoverItem>& built = movers_.items();
  for (size_t i = 0; i < built.size(); ++i)
    const_cast<btCollisionObject*>(built[i].value)->setUserIndex3(static_cast<int>(i));
  moversDirty_ = moversMoved_ = false;
  moversAll_ = false;
  moversTouched_.clear();
  moverRefits_ = 0;
}

void PhysicsWorld::MoverMoved(const btCollisionObject* o) {
  moversMoved_ = true;
  if (moversAll_) return;
  // Past a handful a sweep of every box is as cheap.
  if (moversTouched_.size() >= 32) {
    moversAll_ = true;
    moversTouched_.clear();
    return;
  }
  moversTouched_.push_back(o);
}

void PhysicsWorld::RefitMovers() {
  moversMoved_ = false;
  bool grown = false;
  std::vector<MoverItem>& items = movers_.items();
  auto check = [&grown](MoverItem& m) {
    const btBroadphaseProxy* p = m.value->getBroadphaseHandle();
    if (!p) return false;
    if (!Holds(m, p)) {
      Enclose(m, p);
      grown = true;
    }
    return true;
  };
  // Only the boxes of objects synced since the last refit can have changed,
  // unless a step moved them all.
  bool all = moversAll_;
  if (!all) {
    for (const btCollisionObject* o : moversTouched_) {
      const int at = o->getUserIndex3();
      // Every item of the tree was told its place when it was built: an
      // object elsewhere has no box in it (a body without solid colliders).
      if (at < 0 || static_cast<size_t>(at) >= items.size() || items[static_cast<size_t>(at)].value != o) continue;
      if (!check(items[static_cast<size_t>(at)])) {
        RefreshMovers();
        return;
      }
    }
  }
  moversAll_ = false;
  moversTouched_.clear();
  if (all)
    for (MoverItem& m : items)
      if (!check(m)) {
        RefreshMovers();
        return;
      }
  if (!grown) return;
  if (++moverRefits_ >= kMaxMoverRefits) {
    RefreshMovers();
    return;
  }
  movers_.Refit();
}

bool PhysicsWorld::RayTest(const ColliderRecord* r, const btVector3& from, const btVector3& dir, float maxT,
                           RayHitRecord& hit) const {
  btTransform pose = ShapeWorld(r);
  btTransform toLocal = pose.inverse();
  float t;
  Vector3 n;
  if (!r->collider->RaycastLocal(ToEngine(toLocal * from), ToEngine(toLocal.getBasis() * dir), maxT, r->scale, t, n))
    return false;
  hit = RayHitRecord{r, t, from + dir * t, (pose.getBasis() * ToBt(n)).normalized()};
  return true;
}

void PhysicsWorld::CastRay(const btVector3& from, const btVector3& dir, float length, const RayFilter& filter,
                           bool all, std::vector<RayHitRecord>& out) {
  btVector3 inv;
  for (int i = 0; i < 3; ++i) inv[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1.0f / dir[i];
  float maxT = length;
  auto test = [&](const ColliderRecord* r) {
    if (!r || !r->shape || !filter.Accept(r)) return;
    RayHitRecord h;
    if (!RayTest(r, from, dir, maxT, h)) return;
    const float t = h.distance;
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
  if (moversDirty_) {
    RefreshMovers();
  } else if (moversMoved_) {
    RefitMovers();
  }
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
  TakeWheelHit(hits.front(), hit, groundBody);
  return true;
}

void PhysicsWorld::WheelRays(const BodyRecord* self, WheelProbe* probes, size_t count) {
  if (count == 0) return;
  // The box around all the rays, a little larger so that a ray grazing a
  // collider's box still finds it among the candidates.
  constexpr float kPad = 1e-3f;
  float mn[3], mx[3];
  for (int k = 0; k < 3; ++k) {
    mn[k] = std::min(probes[0].from[k], probes[0].to[k]);
    mx[k] = std::max(probes[0].from[k], probes[0].to[k]);
  }
  for (size_t i = 1; i < count; ++i)
    for (int k = 0; k < 3; ++k) {
      mn[k] = std::min({mn[k], probes[i].from[k], probes[i].to[k]});
      mx[k] = std::max({mx[k], probes[i].from[k], probes[i].to[k]});
    }
  for (int k = 0; k < 3; ++k) {
    mn[k] -= kPad;
    mx[k] += kPad;
  }
  // Solid colliders, not of the wheels' own body (as WheelRay's filter has it).
  std::vector<WheelCandidate>& cands = wheelCandidates_;
  cands.clear();
  auto add = [&cands](const ColliderRecord* r, const float* bmn, const float* bmx) {
    WheelCandidate c{r, {bmn[0], bmn[1], bmn[2]}, {bmx[0], bmx[1], bmx[2]}};
    cands.push_back(c);
  };
  statics_.Refresh();
  statics_.Query(mn, mx, [&](const StaticTree::Tree::Item& it) {
    if (it.value->kind == ColliderRecord::Kind::Static) add(it.value, it.mn, it.mx);
  });
  if (moversDirty_) {
    RefreshMovers();
  } else if (moversMoved_) {
    RefitMovers();
  }
  movers_.Query(mn, mx, [&](const BoxTree<const btCollisionObject*>::Item& m) {
    const btCollisionObject* o = m.value;
    if (o == self->body.get()) return;
    if (o->getUserIndex() == kObjectCollider) {
      auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
      if (r->kind == ColliderRecord::Kind::Static) add(r, m.mn, m.mx);
    } else if (o->getUserIndex() == kObjectBody) {
      for (const ColliderRecord* r : static_cast<const BodyRecord*>(o->getUserPointer())->children) add(r, m.mn, m.mx);
    }
  });

  // Each ray's nearest hit among the candidates. Where another collider is hit
  // at (nearly) the same distance, the trees' own walk settles which one it
  // is, as WheelRay would.
  for (size_t i = 0; i < count; ++i) {
    WheelProbe& p = probes[i];
    p.hit = false;
    p.ground = nullptr;
    btVector3 d = p.to - p.from;
    float len = d.length();
    if (len <= 0) continue;
    const btVector3 dir = d / len;
    btVector3 inv;
    for (int k = 0; k < 3; ++k) inv[k] = dir[k] == 0 ? BT_LARGE_FLOAT : 1.0f / dir[k];
    RayHitRecord best{nullptr, 0, btVector3(0, 0, 0), btVector3(0, 0, 0)};
    float second = BT_LARGE_FLOAT;
    bool found = false;
    for (const WheelCandidate& c : cands) {
      float e;
      if (!BoxTree<const ColliderRecord*>::Enter(c.mn, c.mx, p.from, inv, len, e)) continue;
      const ColliderRecord* r = c.rec;
      if (!r->shape || !LayersCollide(p.layer, r->layer)) continue;
      RayHitRecord h;
      if (!RayTest(r, p.from, dir, len, h)) continue;
      if (!found || h.distance < best.distance) {
        if (found && best.rec != h.rec) second = best.distance;
        best = h;
        found = true;
      } else if (h.rec != best.rec) {
        second = std::min(second, h.distance);
      }
    }
    if (!found) continue;
    if (second - best.distance <= 1e-4f + 1e-5f * best.distance) {
      p.hit = WheelRay(self, p.layer, p.from, p.to, p.result, p.ground);
      continue;
    }
    p.hit = true;
    TakeWheelHit(best, p.result, p.ground);
  }
}

}  // namespace engine
