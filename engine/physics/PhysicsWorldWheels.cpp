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
  moversDirty_ = moversMoved_ = false;
  moverRefits_ = 0;
}

void PhysicsWorld::RefitMovers() {
  moversMoved_ = false;
  bool grown = false;
  for (MoverItem& m : movers_.items()) {
    const btBroadphaseProxy* p = m.value->getBroadphaseHandle();
    if (!p) {
      RefreshMovers();
      return;
    }
    if (Holds(m, p)) continue;
    Enclose(m, p);
    grown = true;
  }
  if (!grown) return;
  if (++moverRefits_ >= kMaxMoverRefits) {
    RefreshMovers();
    return;
  }
  movers_.Refit();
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
  const RayHitRecord& h = hits.front();
  hit.collider = h.rec->collider;
  hit.rigidbody = h.rec->body ? h.rec->body->rb : nullptr;
  hit.point = ToEngine(h.point);
  hit.normal = ToEngine(h.normal);
  hit.distance = h.distance;
  groundBody = h.rec->body && !h.rec->body->body->isStaticOrKinematicObject() ? h.rec->body->body.get() : nullptr;
  return true;
}

}  // namespace engine
