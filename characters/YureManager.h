#pragma once
// The body's own sway set: chains of bones (hair, skirts) whose tips swing by
// a small spring step once a frame after animation, kept at the bone's length
// and out of sphere colliders. Each body's manager sits above its chains.
#include <vector>

#include "core/SwaySet.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace game {

class YureManager;

// A sphere the tips cannot enter.
class YureCollider : public engine::Behaviour {
 public:
  float radius = 0.5f;
};

class YureBone : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> child;  // the tip that swings
  float radius = 0.05f;
  float stiffnessForce = 0.01f;
  float dragForce = 0.4f;
  engine::Vector3 springForce{0, -0.0001f, 0};

  // Measured at run time.
  engine::Vector3 boneAxis;
  float springLength = 0;
  engine::Quaternion localRotation;
  engine::Vector3 currTipPos, prevTipPos;
  engine::Handle<YureManager> manager;

  void Awake() override;
  void Start() override;
  void UpdateSpring();
  // Keeps the tip at the bone's length from the bone.
  void ResizeBone(engine::Vector3& tip) const;
  void Reset();
};

class YureManager : public engine::Behaviour, public SwaySet {
 public:
  // After animation and the look-at pass, like the spring-bone managers.
  static constexpr int ExecutionOrder = 410;

  std::vector<engine::Handle<YureBone>> springBones;
  std::vector<engine::Handle<YureCollider>> colliders;
  bool ON = true;

  void Awake() override;
  void LateUpdate() override;
  // Every bone back to its rest rotation, then the manager stops.
  void StopYure() override;
  // True while every bone of the list still exists.
  bool CheckDisable() const override;
  const std::vector<engine::Handle<YureCollider>>& GetColliders() const { return colliders; }
};

}  // namespace game
