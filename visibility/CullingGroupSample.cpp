/*
 * Switches targets on and off from the events of a culling group. Sphere i stands for target i
 * throughout, so the target list must keep its order after Start. Update moves the spheres along
 * with the targets, hidden ones included, which lets them come back into view.
 */
#include "visibility/CullingGroupSample.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

void CullingGroupSample::Start() {
  engine::Camera* cam = engine::Camera::main();
  group_ = std::make_unique<engine::CullingGroup>(cam);
  if (cam) group_->SetDistanceReferencePoint(cam->transform());
  group_->SetBoundingDistances({1, 5, 10, 30, 100});
  bounds.assign(targets.size(), engine::BoundingSphere({}, 1.5f));
  for (size_t i = 0; i < targets.size(); ++i)
    if (engine::Transform* t = targets[i].get()) bounds[i].position = t->position();
  group_->SetBoundingSpheres(bounds);
  group_->onStateChanged = [this](const engine::CullingGroupEvent& e) { StateChanged(e); };
}

void CullingGroupSample::Update() {
  if (!group_) return;
  // The group's own spheres are written here, not `bounds`.
  auto& spheres = group_->boundingSpheres();
  for (size_t i = 0; i < spheres.size() && i < targets.size(); ++i)
    if (engine::Transform* t = targets[i].get()) spheres[i].position = t->position();
}

void CullingGroupSample::StateChanged(const engine::CullingGroupEvent& e) {
  if (e.index < 0 || static_cast<size_t>(e.index) >= targets.size()) return;
  engine::Transform* t = targets[static_cast<size_t>(e.index)].get();
  if (!t) return;  // a target removed from the scene
  engine::GameObject* go = t->gameObject();
  go->SetActive(e.isVisible);
  // Bands count from 0, so band 3 starts at 10 and overrides visibility.
  if (e.currentDistance >= 3) go->SetActive(false);
}

void CullingGroupSample::OnDestroy() {
  if (!group_) return;
  // The callback captures `this`, so it is dropped before the group is disposed.
  group_->onStateChanged = nullptr;
  group_->Dispose();
  group_.reset();
}

}  // namespace game
