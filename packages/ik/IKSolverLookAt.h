#pragma once
// Turns a spine, a head and eyes toward a point, each part by its own weight,
// and holds back from points far behind the part (the clamp weights).
#include <vector>

#include "engine/core/Transform.h"
#include "packages/ik/LookAtBone.h"

namespace packages::ik {

class IKSolverLookAt {
 public:
  // When set, IKPosition follows it every solve.
  engine::Handle<engine::Transform> target;
  engine::Vector3 IKPosition;
  // Master weight 0..1; 0 leaves the pose alone.
  float IKPositionWeight = 1.0f;
  float bodyWeight = 0.5f;
  float headWeight = 0.5f;
  float eyesWeight = 1.0f;
  // 0: free; 0.5: full turn up to 90 degrees off the part's forward, fading to
  // none for a point straight behind; 1: no turn at all.
  float clampWeight = 0.5f;
  float clampWeightHead = 0.5f;
  float clampWeightEyes = 0.5f;
  // Sine passes that round off the clamp (0 to 4; more count as 4).
  int clampSmoothing = 2;

  std::vector<LookAtBone> spine;  // from the hips up
  LookAtBone head;
  std::vector<LookAtBone> eyes;
  engine::Handle<engine::Transform> root;

  // Sets the bones (any may be empty) and takes their axes from `root`'s
  // forward and their current local rotations as the default pose.
  void SetChain(const std::vector<engine::Transform*>& spineBones, engine::Transform* headBone,
                const std::vector<engine::Transform*>& eyeBones, engine::Transform* rootTransform);
  void SetLookAtWeight(float weight, float body = 0.0f, float headW = 1.0f, float eyesW = 0.5f, float clamp = 0.5f,
                       float clampHead = 0.5f, float clampEyes = 0.3f);
  // At least one bone.
  bool IsValid() const;
  bool initiated() const { return initiated_; }

  // Re-takes axes and default rotations of the bones already set.
  void Initiate(engine::Transform* rootTransform);
  // Puts every bone back at its default local rotation, so solves do not pile up.
  void FixTransforms();
  // One solve toward IKPosition (or the target).
  void Update();

  // The direction of `toTarget`, held back by `clamp` around `forward`.
  engine::Vector3 ClampedDirection(const engine::Vector3& forward, const engine::Vector3& toTarget, float clamp) const;

 private:
  void TurnBone(LookAtBone& bone, const engine::Vector3& toTarget, float weight, float clamp);
  void Bake(LookAtBone& bone, const engine::Vector3& rootForward);

  bool initiated_ = false;
};

}  // namespace packages::ik
