#pragma once
// One swaying bone: its child's position (the tip) is carried by a Verlet step
// pulled back toward the rest direction, damped, pulled by a constant force,
// kept at the bone's length and pushed out of sphere colliders; the bone is
// then turned to point at the tip. Stepped by its SpringManager after animation.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Transform.h"
#include "packages/spring/SpringCollider.h"

namespace packages::spring {

class SpringBone : public engine::Behaviour {
 public:
  SpringBone() = default;
  // A copy takes the settings and measures itself anew.

  // The next bone of the chain; the first child when not set.
  engine::Handle<engine::Transform> child;
  // Rest direction of the child in this bone's space; zero: taken from the
  // child's local position when the bone is measured.
  engine::Vector3 boneAxis;
  float radius = 0.05f;
  float stiffnessForce = 0.01f;
  float dragForce = 0.4f;
  engine::Vector3 springForce{0.0f, -0.0001f, 0.0f};
  std::vector<engine::Handle<SpringCollider>> colliders;
  // The manager's dynamic ratio must be above this for the bone to move.
  float threshold = 0.01f;

  // One step; `dynamicRatio` (0..1) blends the posed rotation toward the sway.
  void UpdateSpring(float dynamicRatio = 1.0f);
  // Back to the rest local rotation.
  void Reset();

  float springLength() const { return springLength_; }
  const engine::Vector3& currTipPos() const { return currTipPos_; }
  const engine::Vector3& prevTipPos() const { return prevTipPos_; }
  const engine::Quaternion& restLocalRotation() const { return localRotation_; }

  void Awake() override;
  void Start() override;

 private:
  bool Measure();
  engine::Transform* Child();
  void KeepLength(engine::Vector3& tip, const engine::Vector3& origin) const;

  engine::Quaternion localRotation_;
  bool restTaken_ = false;  // a clone keeps the original's rest pose
  engine::detail::Fresh<float> springLength_ = 0.0f;
  engine::detail::Fresh<engine::Vector3> currTipPos_;
  engine::detail::Fresh<engine::Vector3> prevTipPos_;
  engine::detail::Fresh<bool> measured_ = false;
  engine::detail::Fresh<bool> warned_ = false;
};

}  // namespace packages::spring
