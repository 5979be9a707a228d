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

// Whether two lone boxes overlap or touch at their objects' poses, by their
// separating axes (the 3 + 3 face normals and the 9 edge crossings).
bool BoxesOverlap(const btCollisionObject* o0, const btCollisionObject* o1) {
  const btVector3 ha = static_cast<const btBoxShape*>(o0->getCollisionShape())->getHalfExtentsWithMargin();
  const btVector3 hb = static_cast<const btBoxShape*>(o1->getCollisionShape())->getHalfExtentsWithMargin();
  const btTransform& ta = o0->getWorldTransform();
  const btTransform& tb = o1->getWorldTransform();
  // B's axes and centre in A's frame.
  const btMatrix3x3 r = ta.getBasis().transposeTimes(tb.getBasis());
  const btVector3 t = ta.getBasis().transpose() * (tb.getOrigin() - ta.getOrigin());
  // A little room on the crossings of near-parallel edges, whose axes vanish.
  btMatrix3x3 abs;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) abs[i][j] = std::fabs(r[i][j]) + 1e-6f;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) > ha[i] + hb[0] * abs[i][0] + hb[1] * abs[i][1] + hb[2] * abs[i][2]) return false;
  for (int j = 0; j < 3; ++j) {
    const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(along) > hb[j] + ha[0] * abs[0][j] + ha[1] * abs[1][j] + ha[2] * abs[2][j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar reachA = ha[i1] * abs[i2][j] + ha[i2] * abs[i1][j];
      const btScalar reachB = hb[j1] * abs[i][j2] + hb[j2] * abs[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reachA + reachB) return false;
    }
  }
  return true;
}

// Whether two lone spheres, a lone sphere and a lone box, or two lone boxes
// overlap or touch at their objects' poses; false in `handled` for any other
// pair of shapes (Bullet's general test is slow for a sphere deep inside a
// box, and for boxes that move every step).
bool QuickOverlap(const btCollisionObject* o0, const btCollisionObject* o1, bool& handled) {
  const btCollisionShape* s0 = o0->getCollisionShape();
  const btCollisionShape* s1 = o1->getCollisionShape();
  handled = false;
  if (s0->getShapeType() == BOX_SHAPE_PROXYTYPE && s1->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    handled = true;
    return BoxesOverlap(o0, o1);
  }
  if (s1->getShapeType() == SPHERE_SHAPE_PROXYTYPE && s0->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
    std::swap(o0, o1);
    std::swap(s0, s1);
  }
  if (s0->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
  const btVector3& centre = o0->getWorldTransform().getOrigin();
  const btScalar radius = static_cast<const btSphereShape*>(s0)->getRadius();
  if (s1->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    handled = true;
    const btScalar reach = radius + static_cast<const btSphereShape*>(s1)->getRadius();
    return (centre - o1->getWorldTransform().getOrigin()).length2() <= reach * reach;
  }
  if (s1->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  handled = true;
  const btVector3 half = static_cast<const btBoxShape*>(s1)->getHalfExtentsWithMargin();
  const btVector3 local = o1->getWorldTransform().invXform(centre);
  btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                    btClamped(local.z(), -half.z(), half.z()));
  return (local - nearest).length2() <= radius * radius;
}

}  // namespace

// ---- events

void PhysicsWorld::ReindexPairs() {
  pairIndex_.Clear();
  for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_.Insert(pairs_[i].a, pairs_[i].b, static_cast<uint32_t>(i));
}

void PhysicsWorld::CollectTouches() {
  touchIndex_.Clear();
  touchCount_ = 0;
  std::vector<TouchingPair>& out = touches_;
  auto add = [&](const std::pair<const Collider*, const Collider*>& key, bool trigger) -> TouchingPair& {
    if (touchCount_ == out.size()) out.emplace_back();
    TouchingPair& t = out[touchCount_++];
    t.a = const_cast<Collider*>(key.first);
    t.b = const_cast<Collider*>(key.second);
    t.trigger = trigger;
    t.contacts.clear();
    return t;
  };
  // Most steps find the last step's pairs again, in the same order. While the
  // touches so far are the first of the last step's pairs (which are all
  // different), a key that is the next of them is new, and one that is the
  // latest touch is that touch: neither needs the index. Any other key fills
  // the index with the touches so far and goes on by it.
  bool inOrder = true;
  auto touchKey = [&](const std::pair<const Collider*, const Collider*>& key, bool trigger) -> TouchingPair& {
    if (inOrder) {
      if (touchCount_ > 0) {
        TouchingPair& last = out[touchCount_ - 1];
        if (last.a == key.first && last.b == key.second) return last;
      }
      if (touchCount_ < pairs_.size()) {
        const PairState& p = pairs_[touchCount_];
        if (p.a == key.first && p.b == key.second && p.trigger == trigger) return add(key, trigger);
      }
      inOrder = false;
      for (size_t i = 0; i < touchCount_; ++i) touchIndex_.Insert(out[i].a, out[i].b, static_cast<uint32_t>(i));
    }
    auto [at, added] = touchIndex_.Insert(key.first, key.second, static_cast<uint32_t>(touchCount_));
    if (added) return add(key, trigger);
    return out[at];
  };
  auto touch = [&](ColliderRecord* r0, ColliderRecord* r1, bool trigger) -> TouchingPair& {
    return touchKey(Key(r0->collider, r1->collider), trigger);
  };

  // Solid contacts from the step's manifolds. A point the solver pushed on
  // touches wherever it ended up; others must be within a millimetre.
  constexpr float kTouchGap = 1e-3f;
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0 || IsTriggerObject(m->getBody0()) || IsTriggerObject(m->getBody1())) continue;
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
    std::vector<std::pair<const Collider*, const Collider*>>* found;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      if (cp.getDistance() > 0) return 0;
      ColliderRecord* r0 = RecordOfShape(w0->getCollisionShape());
      ColliderRecord* r1 = RecordOfShape(w1->getCollisionShape());
      if (!r0) r0 = RecordOf(w0->getCollisionObject(), i0);
      if (!r1) r1 = RecordOf(w1->getCollisionObject(), i1);
      if (r0 && r1 && r0 != r1) found->push_back(Key(r0->collider, r1->collider));
      return 0;
    }
  };
  // A pair whose objects kept pose and shape since the last step keeps its
  // answer; boxes apart (the broadphase drops such pairs late) overlap nowhere.
  // Slots of pairs left out this step are let go after the scan.
  std::vector<CachedOverlap>& slots = overlapCache_.slots;
  const uint64_t step = ++overlapStep_;
  btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& bp = pairs[i];
    const btBroadphaseProxy* p0 = bp.m_pProxy0;
    const btBroadphaseProxy* p1 = bp.m_pProxy1;
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    if (!IsTriggerObject(o0) && !IsTriggerObject(o1)) continue;
    if (!TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax)) continue;
    const btTransform& pose0 = o0->getWorldTransform();
    const btTransform& pose1 = o1->getWorldTransform();
    size_t at = reinterpret_cast<uintptr_t>(bp.m_internalInfo1);
    bool added = false;
    if (at == 0 || at > slots.size() || !slots[at - 1].live || slots[at - 1].o0 != o0 || slots[at - 1].o1 != o1 ||
        slots[at - 1].seen == step) {
      if (overlapCache_.free.empty()) {
        slots.emplace_back();
        at = slots.size();
      } else {
        at = overlapCache_.free.back() + 1;
        overlapCache_.free.pop_back();
      }
      bp.m_internalInfo1 = reinterpret_cast<void*>(at);
      added = true;
    }
    CachedOverlap& entry = slots[at - 1];
    const bool kept = !added && entry.version0 == o0->getUserIndex2() && entry.version1 == o1->getUserIndex2() &&
                      SamePose(entry.pose0, pose0) && SamePose(entry.pose1, pose1);
    entry.seen = step;
    if (!kept) {
      entry.o0 = o0;
      entry.o1 = o1;
      entry.live = true;
      entry.pose0 = pose0;
      entry.pose1 = pose1;
      entry.version0 = o0->getUserIndex2();
      entry.version1 = o1->getUserIndex2();
      entry.found.clear();
      bool handled = false;
      const bool overlap = QuickOverlap(o0, o1, handled);
      if (handled) {
        // Lone shapes: each object is one collider.
        ColliderRecord* r0 = RecordOfShape(o0->getCollisionShape());
        ColliderRecord* r1 = RecordOfShape(o1->getCollisionShape());
        if (overlap && r0 && r1 && r0 != r1) entry.found.push_back(Key(r0->collider, r1->collider));
      } else {
        Overlaps cb;
        cb.found = &entry.found;
        world_->contactPairTest(o0, o1, cb);
      }
    }
    // Kept as colliders: a kept answer reads no record.
    for (const auto& key : entry.found) touchKey(key, true);
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    CachedOverlap& e = slots[i];
    if (!e.live || e.seen == step) continue;
    e.live = false;
    e.found.clear();
    overlapCache_.free.push_back(static_cast<uint32_t>(i));
  }
  // All of the last step's pairs again, in order: the pair list and its index
  // stand as they are. Otherwise the index is this step's touches.
  touchesAsPairs_ = inOrder && touchCount_ == pairs_.size();
  if (inOrder && !touchesAsPairs_)
    for (size_t i = 0; i < touchCount_; ++i) touchIndex_.Insert(out[i].a, out[i].b, static_cast<uint32_t>(i));
}

void PhysicsWorld::DispatchEvents() {
  CollectTouches();
  // Local for the delivery (a callback may end up here again); the room goes
  // back to the members afterwards.
  std::vector<TouchingPair> touches = std::move(touches_);
  touches_.clear();
  const size_t count = touchCount_;

  struct Event {
    EventKind kind;
    PairState pair;
    size_t touch;
  };
  thread_local std::vector<Event> spareEvents;
  std::vector<Event> events = std::move(spareEvents);
  events.clear();
  std::vector<PairState> next = std::move(nextPairs_);
  next.clear();
  next.reserve(count);
  if (touchesAsPairs_) {
    // Every pair stays, in its place: no count changes, and pairIndex_ holds.
    // Its handles too: they name the same colliders, alive (one destroyed
    // leaves the list at once) and so unchanged.
    for (size_t i = 0; i < count; ++i) events.push_back({EventKind::Stay, pairs_[i], i});
    ++pairsVersion_;
  } else {
    // touchIndex_ holds this step's touches by pair.
    // Pair counts change only for the pairs that end or begin.
    for (auto& p : pairs_) {
      const uint32_t* now = touchIndex_.Find(p.a, p.b);
      if (now && touches[*now].trigger == p.trigger) continue;
      events.push_back({EventKind::Exit, p, 0});
      if (p.a->record_) --p.a->record_->pairCount;
      if (p.b->record_) --p.b->record_->pairCount;
    }
    for (size_t i = 0; i < count; ++i) {
      const TouchingPair& t = touches[i];
      const uint32_t* at = pairIndex_.Find(t.a, t.b);
      bool was = at && pairs_[*at].trigger == t.trigger;
      PairState p{t.a, t.b, Handle<Collider>(t.a), Handle<Collider>(t.b), t.trigger};
      events.push_back({was ? EventKind::Stay : EventKind::Enter, p, i});
      next.push_back(p);
      if (!was) {
        ++t.a->record_->pairCount;
        ++t.b->record_->pairCount;
      }
    }
    pairs_.swap(next);
    ++pairsVersion_;
    // The new list is this step's touches in order: its index is touchIndex_.
    std::swap(pairIndex_, touchIndex_);
  }
  nextPairs_ = std::move(next);

  const uint64_t version = pairsVersion_;
  for (const Event& e : events) {
    if (!e.pair.ha || !e.pair.hb) continue;
    // A callback may have removed the pair already (disable, destroy).
    if (e.kind != EventKind::Exit && pairsVersion_ != version && !pairIndex_.Find(e.pair.a, e.pair.b)) continue;
    Deliver(e.pair, e.kind, e.kind == EventKind::Exit ? nullptr : &touches[e.touch]);
  }
  if (touches_.empty()) touches_ = std::move(touches);
  events.clear();
  if (spareEvents.capacity() < events.capacity()) spareEvents = std::move(events);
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
  ++pairsVersion_;
  ReindexPairs();
  if (!deliver) return;
  for (auto& p : gone)
    if (p.ha && p.hb) Deliver(p, EventKind::Exit, nullptr);
}

void PhysicsWorld::Deliver(const PairState& p, EventKind kind, const TouchingPair* touch) {
  // Only the components whose class overrides this event's callback hear it.
  const uint32_t bit = p.trigger ? (kind == EventKind::Enter  ? kHasTriggerEnter
                                    : kind == EventKind::Stay ? kHasTriggerStay
                                                              : kHasTriggerExit)
                                 : (kind == EventKind::Enter  ? kHasCollisionEnter
                                    : kind == EventKind::Stay ? kHasCollisionStay
                                                              : kHasCollisionExit);
  auto bodyOf = [](Collider* c) -> Rigidbody* {
    ColliderRecord* r = c->record_;
    if (r && r->body) return r->body->rb;
    return r ? nullptr : c->attachedRigidbody();
  };
  // What the two objects of a side have, kept in the record while no
  // component comes or goes and the body stays: most pairs are heard by
  // neither side, and this answers without a look at the objects.
  auto sideBits = [&bodyOf](Collider* c) -> uint32_t {
    ColliderRecord* r = c->record_;
    if (!r) return ~0u;
    const uint64_t epoch = ShapeEpoch();
    if (r->hearEpoch != epoch || r->hearBody != r->body) {
      uint32_t bits = 0;
      if (GameObject* go = Handle<GameObject>(c->gameObject()).get()) bits |= go->componentCallbacks();
      if (Rigidbody* rb = bodyOf(c))
        if (GameObject* go = Handle<GameObject>(rb->gameObject()).get()) bits |= go->componentCallbacks();
      r->hearBits = bits;
      r->hearEpoch = epoch;
      r->hearBody = r->body;
    }
    return r->hearBits;
  };
  if (!(sideBits(p.a) & bit) && !(sideBits(p.b) & bit)) return;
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
  auto hears = [bit](const Side& side) {
    for (const Handle<GameObject>& h : side.objects)
      if (GameObject* go = h.get(); go && (go->componentCallbacks() & bit)) return true;
    return false;
  };
  // Handles throughout: any callback may destroy or deactivate anything.
  auto send = [bit](const Side& side, auto&& call) {
    for (const Handle<GameObject>& h : side.objects) {
      GameObject* go = h.get();
      if (!go || !go->activeInHierarchy() || go->isDestroying() || !(go->componentCallbacks() & bit)) continue;
      // Characters carry a few dozen components: room for them without the heap.
      constexpr size_t kInline = 48;
      Handle<Component> comps[kInline];
      std::vector<Handle<Component>> more;
      size_t n = 0;
      for (auto& comp : go->components()) {
        if (comp.get() == go->transform() || !(comp->classInfo().callbacks & bit)) continue;
        if (n < kInline) {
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
  if (!hears(sideA) && !hears(sideB)) return;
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
  // Contacts are copied out only for a side that hears them (asked again for
  // the second side: the first side's callbacks may add components).
  if (Collider* a = ha.get(); a && hb && hears(sideA)) {
    Collision forA = make(a, hb.get(), 1.0f);
    send(sideA, [&](Component* comp) {
      if (ha && hb) fire(comp, forA);
    });
  }
  if (Collider* b = hb.get(); b && ha && hears(sideB)) {
    Collision forB = make(b, ha.get(), -1.0f);
    send(sideB, [&](Component* comp) {
      if (ha && hb) fire(comp, forB);
    });
  }
}

}  // namespace engine
