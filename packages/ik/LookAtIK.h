#pragma once
// Look-at on a rig: after animation (LateUpdate) the solver turns the spine,
// head and eyes toward its target. Switched off, the bones keep the animated
// pose (or go back to their default pose when fixTransforms is set).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "packages/ik/IKSolverLookAt.h"

namespace engine {
class Animator;
}

namespace packages::ik {

class LookAtIK : public engine::Behaviour {
 public:
  // After the game's own LateUpdate work has placed targets.
  static constexpr int ExecutionOrder = 400;

  IKSolverLookAt solver;
  // Restore the default pose at the start of each frame, before animation, so
  // turns do not accumulate on bones nothing else poses.
  bool fixTransforms = true;

  // Bones by name anywhere under this object (spine from the hips up, eyes
  // optional). Missing names are logged and left out.
  bool SetupByNames(const std::string& headName, const std::vector<std::string>& eyeNames = {},
                    const std::vector<std::string>& spineNames = {});
  // Bones from the humanoid rig of an animator: spine, chest, upper chest and
  // neck as the spine, the head, and both eyes when the rig has them.
  bool SetupFromAnimator(engine::Animator* animator);
  bool hasHeadBone() const { return solver.head.IsValid(); }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
};

}  // namespace packages::ik
