#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct JointRecord;

// Joins the Rigidbody on this object to `connectedBody` (or to the world when
// it is null). The bodies' relative pose when the joint is made is its rest
// pose. Settings are read when the joint is made; changing one remakes it at
// the next step.
class Joint : public Component {
 public:
  Joint() = default;
  ~Joint() override;

  void OnEnable() override;
  void OnDisable() override;

  Handle<Rigidbody> connectedBody;
  // In this object's local space.
  Vector3 anchor;
  Vector3 axis{1, 0, 0};
  // Whether the two joined bodies collide with each other.
  bool enableCollision = false;
  // Kept for the game's settings; Bullet needs no preprocessing pass.
  bool enablePreprocessing = true;

 protected:
  friend class PhysicsWorld;
  detail::Fresh<JointRecord*> record_ = nullptr;
};

}  // namespace engine
