#pragma once
// Steps its spring bones once a frame, after animation, in list order.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "packages/spring/SpringBone.h"

namespace packages::spring {

class SpringManager : public engine::Behaviour {
 public:
  // After the look-at pass, so swaying hair follows a turned head.
  static constexpr int ExecutionOrder = 410;

  std::vector<engine::Handle<SpringBone>> springBones;
  // 0: bones keep the posed rotation; 1: full sway.
  float dynamicRatio = 1.0f;

  // Fills springBones with every SpringBone at or below this object, depth first.
  void CollectBones();
  // True while every entry of the bone list still exists.
  bool CheckDisable() const;
  // Every bone back to its rest rotation, then the manager switches itself off.
  void StopYure();
  // Every bone back to its rest rotation; the sway goes on from there.
  void ResetBones();

  // Called with each manager as it starts (the game keeps its own registry).
  static int AddStartListener(std::function<void(SpringManager*)> fn);
  static void RemoveStartListener(int id);

  void Start() override;
  void LateUpdate() override;
};

}  // namespace packages::spring
