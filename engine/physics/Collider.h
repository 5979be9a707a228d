#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Geometry.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderRecord;

// Base of the collision shapes. A collider without a Rigidbody on its object or
// an ancestor is static and follows its Transform; with one, it is part of that
// body's compound shape. Triggers report overlaps instead of colliding.
// Scale comes from the Transform's lossyScale.
class Collider : public Component {
 public:
  Collider() = default;
  // A copy takes the settings; the physics state is made again when it wakes.
  ~Collider() override;

  void OnEnable() override;
  void OnDisable() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);

  // Shared: the same object may be set on many colliders. Null means the
  // default material. Read when contacts are made.
  PhysicMaterialPtr sharedMaterial;

  // The nearest enabled Rigidbody on this object or its ancestors.
  Rigidbody* attachedRigidbody() const;

  // World-space axis-aligned box around the shape.
  virtual Bounds bounds() const = 0;
  // The point of the shape nearest to `position`; `position` itself when inside.
  Vector3 ClosestPoint(const Vector3& position) const;

  // Registered with the physics world: active, enabled and not a template.
  bool isRegistered() const { return record_ != nullptr; }

 protected:
  // Where the shape sits relative to its Transform: the scaled centre, and the
  // rotation of its axis.
  struct ShapeFrame {
    Vector3 offset;
    Quaternion rotation;
  };
  virtual ShapeFrame Frame(const Vector3& lossyScale) const = 0;
  // The Bullet shape for this scale, in the shape frame. Null: no shape (wheels).
  virtual btCollisionShape* CreateShape(const Vector3& lossyScale) const = 0;
  // Closest point to `local` (in the shape frame) on or inside the shape.
  virtual Vector3 ClosestPointLocal(const Vector3& local, const Vector3& lossyScale) const = 0;
  // Exact ray test in the shape frame (`dir` of unit length). A ray starting
  // inside misses.
  virtual bool RaycastLocal(const Vector3& origin, const Vector3& dir, float maxDistance, const Vector3& lossyScale,
                            float& distance, Vector3& normal) const = 0;
  // World pose of the shape frame.
  void ShapePose(Vector3& position, Quaternion& rotation) const;
  // The shape's settings changed: rebuild it before the next query or step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  detail::Fresh<ColliderRecord*> record_ = nullptr;
};

}  // namespace engine
