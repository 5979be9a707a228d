/*
 * Ties a collider's life to the physics world: enabling registers it, disabling or destroying it
 * unregisters it, and changed settings mark its shape for rebuilding. It also maps between world
 * space and the shape frame that the derived classes work in.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  PhysicsWorld& w = PhysicsWorld::Get();
  // Normally gone in OnDisable; a half-destroyed collider must not be handed
  // to anyone's exit callback, so no events here.
  if (record_) w.Unregister(this, false);
  w.Forget(this);
}

void Collider::OnEnable() {
  if (gameObject()->isTemplate()) return;
  PhysicsWorld::Get().Register(this);
}

void Collider::OnDisable() { PhysicsWorld::Get().Unregister(this); }

void Collider::SetIsTrigger(bool value) {
  // Setting the same value again must not cost a rebuild.
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  PhysicsWorld::Get().MarkShapeChanged(this);
}

void Collider::ShapeChanged() { PhysicsWorld::Get().MarkShapeChanged(this); }

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = transform(); t; t = t->parent()) {
    // A disabled body is passed over, so the search can end at an enabled one further up.
    for (auto& c : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->enabled()) return rb;
  }
  return nullptr;
}

void Collider::ShapePose(Vector3& position, Quaternion& rotation) const {
  const Transform* t = transform();
  ShapeFrame f = Frame(t->lossyScale());
  Quaternion r = t->rotation();
  // The offset is already scaled by Frame, so it only needs rotating.
  position = t->position() + r * f.offset;
  rotation = r * f.rotation;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  Vector3 scale = transform()->lossyScale();
  Vector3 p;
  Quaternion q;
  ShapePose(p, q);
  // Undoes the pose without dividing by scale, because the shape frame keeps world-sized units.
  Vector3 local = Quaternion::Inverse(q) * (position - p);
  return p + q * ClosestPointLocal(local, scale);
}

}  // namespace engine
