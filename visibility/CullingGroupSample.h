#pragma once
// Shows its targets only while they are in the main camera's view and within
// 10 of it: a culling group with bands 1, 5, 10, 30, 100 from the camera, one
// sphere of radius 1.5 per target. Each target takes the state of the group's
// first evaluation.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/CullingGroup.h"

namespace game {

class CullingGroupSample : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::Transform>> targets;
  std::vector<engine::BoundingSphere> bounds;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  engine::CullingGroup* group() const { return group_.get(); }

 private:
  void StateChanged(const engine::CullingGroupEvent& e);
  std::unique_ptr<engine::CullingGroup> group_;
};

}  // namespace game
